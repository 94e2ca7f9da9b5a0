// Every file the kit writes, each through the program that writes it, with the
// write failing at each of its steps in turn: the user sees the message the
// program gives for it (or nothing where it is silent), the program reports
// the failure where it has a result, and the file that was there before is
// byte for byte what it was (a file that was missing stays missing).
#include "apps/mendrit/document/theme_workspace.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/outside_programs.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/options_dlg.h"
#include "apps/themekit/themekit_commands.h"
#include "base/file_io.h"
#include "core/game/high_scores.h"
#include "core/raster/raw_image.h"
#include "core/theme/theme_file.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/kit_checker.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/apps/quorvel/launcher_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/assetgen/picture.h"
#include "tools/samplegen/sample_theme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace vnk::file_faults {
namespace {

namespace fs = std::filesystem;
using base::WriteStep;
using headless::DialogDriver;
using headless::HeadlessBackend;

// What the user was told and what the program gave back.
struct Outcome {
    std::vector<std::string> messages;
    std::string result;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "result \"" << o.result << "\", messages {";
    for (const std::string& m : o.messages) out << " \"" << m << "\"";
    return out << " }";
}

std::vector<std::string> boxTexts(const HeadlessBackend& backend) {
    std::vector<std::string> texts;
    for (const auto& box : backend.messageBoxes()) texts.push_back(box.request.text);
    return texts;
}

// Runs `body` with a stream it may write messages to; gives the lines.
std::vector<std::string> capturedLines(const std::function<void(std::FILE*)>& body) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    body(stream);
    std::fclose(stream);
    std::vector<std::string> lines;
    std::istringstream in(std::string(buffer, size));
    std::free(buffer);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

// `arm` is called right before the write under test, after the row's own
// preparation (which may write files of its own, without faults).
using Arm = std::function<void()>;

struct WriteCase {
    const char* name;
    std::string file;  // the file the write replaces, relative to the folder
    std::function<Outcome(const std::string& folder, const Arm& arm)> run;
    Outcome whenWritten;
    Outcome whenFailed;  // "@" in a message stands for the folder, "#" for ": " and the system's cause
};

std::string withFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size())) {
        text.replace(at, 1, folder);
    }
    return text;
}

// The cause a failure at `step` gives: a full disk part-way through the write, else the device's error.
Outcome withFolder(Outcome o, const std::string& folder, WriteStep step = WriteStep::None) {
    const std::string cause = step == WriteStep::Write ? ": No space left on device" : ": Input/output error";
    for (std::string& m : o.messages) {
        m = withFolder(m, folder);
        if (const std::size_t at = m.find('#'); at != std::string::npos) m.replace(at, 1, cause);
    }
    return o;
}

// An editor on the headless desktop in the current folder, with a theme Keep.
struct Editor {
    Editor() {
        EXPECT_TRUE(shell.openMainWindow());
        mendrit::newTheme(shell.objects, "Keep");
    }
    bool save() {
        backend.answerMessageBox(gui::Answer::Yes);
        return mendrit::saveTheme(shell.objects);
    }
    bool laidOut = (mendrit::testing::layOutGameFolder({}), true);  // before the shell reads the font
    HeadlessBackend backend;
    mendrit::EditorShell shell{vnk::testing::kitChecker()};
};

Outcome editorSave(const std::string&, const Arm& arm, bool savedBefore) {
    Editor editor;
    if (savedBefore) { EXPECT_TRUE(editor.save()); }
    editor.shell.objects.theme.setDescription("changed after the first save");
    editor.backend.clearRecords();
    arm();
    const bool saved = editor.save();
    std::vector<std::string> texts = boxTexts(editor.backend);
    texts.erase(texts.begin());  // the question
    return {texts, saved ? "saved" : "not saved"};
}

Outcome launcherOptions(const std::string&, const Arm& arm) {
    HeadlessBackend backend;
    quorvel::testing::TestApp app;
    settings::ConfigFile config;
    arm();  // opening writes the file back too
    backend.scriptDialog([&backend](DialogDriver& d) {
        d.click(quorvel::IDC_WINDOW);
        d.click(quorvel::IDC_SIZE_800);
        d.click(1);
        // Told that the options were not saved, the player gives up.
        if (!backend.messageBoxes().empty()) d.click(2);
    });
    quorvel::COptionsDlg dialog(nullptr, &config);
    const int ended = dialog.DoModal();
    return {boxTexts(backend), ended == gui::kIdOk ? "OK" : "Cancel"};
}

Outcome editorFullScreen(const std::string&, const Arm& arm) {
    Editor editor;
    editor.backend.clearRecords();
    arm();
    mendrit::showFullScreen(editor.shell.objects);
    return {boxTexts(editor.backend), editor.backend.processes().empty() ? "viewer not started" : "viewer started"};
}

Outcome rawFrame(const std::string&, const Arm& arm) {
    HeadlessBackend backend;
    const std::vector<raster::Pixel16> frame(320 * 240, 0xF81F);
    fs::create_directories("EditFiles");
    arm();
    const bool written = raster::writeRawFrame(frame.data(), "EditFiles/temp.raw");
    return {boxTexts(backend), written ? "written" : "not written"};
}

Outcome themekitRender(const std::string& folder, const Arm& arm, const std::string& output) {
    mendrit::testing::layOutGameFolder({});
    EXPECT_TRUE(theme::writeThemeFile("themes/T.the", theme::emptyRecord()));
    arm();
    int code = -1;
    const std::vector<std::string> lines = capturedLines([&](std::FILE* err) {
        code = themekit::run({"render", "themes/T.the", "-o", output, "--game-folder", folder}, stdout, err);
    });
    return {lines, "exit " + std::to_string(code)};
}

Outcome assetgenRaw(const std::string&, const Arm& arm) {
    arm();
    try {
        assetgen::writeRaw(assetgen::Picture(2, 2, 0xFF102030u), "font.raw");
    } catch (const std::runtime_error& e) { return {{e.what()}, "failed"}; }
    return {{}, "written"};
}

Outcome assetgenSource(const std::string&, const Arm& arm) {
    arm();
    try {
        assetgen::writeCppSource(assetgen::Picture(2, 2, 0xFF102030u), "icon", "image_icon.cpp");
    } catch (const std::runtime_error& e) { return {{e.what()}, "failed"}; }
    return {{}, "written"};
}

Outcome gameScores(const std::string&, const Arm& arm) {
    std::ofstream(game::HighScores::kFileName) << "900 Aurora\n";
    game::HighScores scores;
    std::string why;
    scores.read(game::HighScores::kFileName, why);
    scores.add("Aurora", 1234);
    arm();
    return {{}, scores.write(game::HighScores::kFileName) ? "written" : "not written"};
}

// The sample theme with the files before `first` already in place (pictures
// of the right sizes), so the write under test is the first it makes.
Outcome sampleTheme(const std::string& folder, const Arm& arm, const std::string& first) {
    mendrit::testing::layOutGameFolder({});
    const std::pair<const char*, std::size_t> earlier[] = {
        {"aurora_sky.raw", 230400}, {"aurora_glass.raw", 60000}, {"aurora_blocks.raw", 2100}, {"aurora.mod", 64}};
    for (const auto& [name, size] : earlier) {
        if (name == first) break;
        vnk::testing::writeBytes(fs::path("themes/Sample") / name, std::vector<std::uint8_t>(size, 0x40));
    }
    arm();
    bool made = false;
    const std::vector<std::string> lines = capturedLines([&](std::FILE* log) {
        made = samplegen::makeSampleTheme(folder, "Sample", VNK_SOURCE_DIR "/assets/sample/aurora_tune.txt", log);
    });
    return {linesWith(lines, "samplegen:"), made ? "made" : "failed"};
}

const std::vector<WriteCase>& writeCases() {
    static const std::vector<WriteCase> cases = {
        {"theme file, editor Save over an earlier save",
         "themes/Keep/Keep.the",
         [](const std::string& f, const Arm& a) { return editorSave(f, a, true); },
         {{}, "saved"},
         {{"Cannot write theme file @/themes/Keep/Keep.the#."}, "not saved"}},
        {"theme file, editor's first Save",
         "themes/Keep/Keep.the",
         [](const std::string& f, const Arm& a) { return editorSave(f, a, false); },
         {{}, "saved"},
         {{"Cannot write theme file @/themes/Keep/Keep.the#."}, "not saved"}},
        {"VNK.cfg, launcher Options opened and OK",
         "VNK.cfg",
         launcherOptions,
         {{}, "OK"},
         {{"The options cannot be saved: cannot write VNK.cfg#."}, "Cancel"}},
        {"temp.raw, editor Full Screen",
         "EditFiles/temp.raw",
         editorFullScreen,
         {{}, "viewer started"},
         {{}, "viewer not started"}},
        {"temp.raw, the frame writer", "EditFiles/temp.raw", rawFrame, {{}, "written"}, {{}, "not written"}},
        {"themekit render -o out.raw",
         "out.raw",
         [](const std::string& f, const Arm& a) { return themekitRender(f, a, "out.raw"); },
         {{}, "exit 0"},
         {{"themekit: cannot write out.raw#"}, "exit 1"}},
        {"themekit render -o out.png",
         "out.png",
         [](const std::string& f, const Arm& a) { return themekitRender(f, a, "out.png"); },
         {{}, "exit 0"},
         {{"themekit: cannot write out.png#"}, "exit 1"}},
        {"assetgen, a .raw picture", "font.raw", assetgenRaw, {{}, "written"}, {{"cannot write font.raw#"}, "failed"}},
        {"assetgen, an embedded picture's source",
         "image_icon.cpp",
         assetgenSource,
         {{}, "written"},
         {{"cannot write image_icon.cpp#"}, "failed"}},
        {"Kludro.scores, the game's best scores", "Kludro.scores", gameScores, {{}, "written"}, {{}, "not written"}},
        {"samplegen, a picture",
         "themes/Sample/aurora_sky.raw",
         [](const std::string& f, const Arm& a) { return sampleTheme(f, a, "aurora_sky.raw"); },
         {{}, "made"},
         {{"samplegen: cannot write @/themes/Sample/aurora_sky.raw#"}, "failed"}},
        {"samplegen, the music module",
         "themes/Sample/aurora.mod",
         [](const std::string& f, const Arm& a) { return sampleTheme(f, a, "aurora.mod"); },
         {{}, "made"},
         {{"samplegen: cannot write @/themes/Sample/aurora.mod#"}, "failed"}},
        {"samplegen, a wave sound",
         "themes/Sample/place.wav",
         [](const std::string& f, const Arm& a) { return sampleTheme(f, a, "place.wav"); },
         {{}, "made"},
         {{"samplegen: cannot write @/themes/Sample/place.wav#"}, "failed"}},
    };
    return cases;
}

const char* stepName(WriteStep step) {
    switch (step) {
    case WriteStep::None: return "none";
    case WriteStep::Open: return "open";
    case WriteStep::Write: return "write";
    case WriteStep::Flush: return "flush";
    case WriteStep::Close: return "close";
    case WriteStep::Rename: return "rename";
    }
    return "?";
}

std::optional<std::vector<std::uint8_t>> contentOf(const std::string& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    return vnk::testing::readBytes(path);
}

// Temporary files a failed write might have left anywhere in the folder.
std::vector<std::string> leftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 4 && name.front() == '.' && name.ends_with(".tmp")) found.push_back(e.path().string());
    }
    return found;
}

class WriteFaults : public ::testing::Test {
protected:
    void TearDown() override { failWritesAt(WriteStep::None); }
};

TEST_F(WriteFaults, EveryStepOfEveryWriteTellsTheUserAndKeepsTheOldFile) {
    for (const WriteCase& c : writeCases()) {
        for (WriteStep step : {WriteStep::None, WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Close,
                               WriteStep::Rename}) {
            SCOPED_TRACE(std::string(c.name) + ", failing at " + stepName(step));
            vnk::testing::TempFolder folder("vnk faults");
            // Programs change the current folder: the file is named from the top.
            const std::string file = folder.path() + "/" + c.file;
            std::optional<std::vector<std::uint8_t>> before;
            const Arm arm = [&] {
                before = contentOf(file);
                base::failWritesAt(step);
            };
            const Outcome outcome = c.run(folder.path(), arm);
            base::failWritesAt(WriteStep::None);
            if (step == WriteStep::None) {
                EXPECT_EQ(outcome, withFolder(c.whenWritten, folder.path()));
                EXPECT_TRUE(c.file.starts_with("EditFiles/temp") || contentOf(file) != before)
                    << "the write took place";
            } else {
                EXPECT_EQ(outcome, withFolder(c.whenFailed, folder.path(), step));
                EXPECT_EQ(contentOf(file), before) << "the file as it was before";
            }
            EXPECT_EQ(leftovers(folder.path()), std::vector<std::string>{});
        }
    }
}

// The old file's bytes are kept whatever it held: one written by the program
// itself before, and one of another size.
TEST_F(WriteFaults, AnOlderFileOfTheRightSizeIsNotTakenForANewOne) {
    vnk::testing::TempFolder folder("vnk faults");
    mendrit::testing::layOutGameFolder({});
    ASSERT_TRUE(theme::writeThemeFile("themes/T.the", theme::emptyRecord()));
    const std::string old(320 * 240 * 3, '\x7f');
    folder.write("out.raw", old);
    base::failWritesAt(WriteStep::Write);
    int code = -1;
    const std::vector<std::string> lines = capturedLines([&](std::FILE* err) {
        code = themekit::run({"render", "themes/T.the", "-o", "out.raw", "--game-folder", folder.path()}, stdout, err);
    });
    EXPECT_EQ(code, themekit::kExitFailed);
    EXPECT_EQ(lines, std::vector<std::string>{"themekit: cannot write out.raw: No space left on device"});
    const auto after = vnk::testing::readBytes("out.raw");
    EXPECT_EQ(std::string(after.begin(), after.end()), old);
}

}  // namespace
}  // namespace vnk::file_faults
