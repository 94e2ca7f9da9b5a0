// Something that is not a plain file (a named pipe, a folder, a link to a
// device) or a huge file wherever the kit expects a file: every program ends
// promptly, with the message it gives for a file it cannot open, and leaves
// the thing as it found it.
#include "apps/mendrit/document/show_status.h"
#include "apps/mendrit/document/theme_workspace.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/options_dlg.h"
#include "apps/themekit/themekit_commands.h"
#include "core/raster/raw_image.h"
#include "core/theme/theme_file.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/kit_checker.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/apps/quorvel/launcher_fixture.h"
#include "tests/support/strange_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace vnk::file_faults {
namespace {

namespace fs = std::filesystem;
using headless::DialogDriver;
using headless::HeadlessBackend;
using vnk::testing::StrangeFile;

struct Seen {
    std::vector<std::string> messages;
    std::string result;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "result \"" << s.result << "\", messages {";
    for (const std::string& m : s.messages) out << " \"" << m << "\"";
    return out << " }";
}

std::vector<std::string> boxTexts(const HeadlessBackend& backend) {
    std::vector<std::string> texts;
    for (const auto& box : backend.messageBoxes()) texts.push_back(box.request.text);
    return texts;
}

// A 64 GiB file that takes no room on the disk.
void makeHugeFile(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path) << "x"; }
    fs::resize_file(path, std::uintmax_t{64} << 30);
}

// `place` puts the strange file where it belongs; the row calls it when the
// program would find it there.
using Place = std::function<void()>;

struct FileKind {
    const char* name;
    std::string file;  // relative to the game folder
    std::function<Seen(const Place&)> run;
    Seen whenNotAFile;
    Seen whenHuge;
    bool writesBack = false;  // a file it cannot open is then written afresh
};

constexpr const char* kFontTable = "Cannot load font table.\nSoftware is not properly installed.";

Seen editorStart(const Place& place) {
    mendrit::testing::layOutGameFolder({});
    place();
    HeadlessBackend backend;
    mendrit::EditorShell shell(vnk::testing::kitChecker());
    return {boxTexts(backend), ""};
}

Seen editorOpen(const Place& place) {
    mendrit::testing::layOutGameFolder({});
    HeadlessBackend backend;
    mendrit::EditorShell shell(vnk::testing::kitChecker());
    place();
    backend.clearRecords();
    base::setCurrentDirectory("themes/Odd");  // as the file chooser leaves it
    mendrit::openTheme(shell.objects, "Odd.the");
    return {boxTexts(backend), shell.objects.theme.isLoaded() ? "opened" : "not opened"};
}

Seen editorBackground(const Place& place) {
    mendrit::testing::layOutGameFolder({});
    HeadlessBackend backend;
    mendrit::EditorShell shell(vnk::testing::kitChecker());
    mendrit::newTheme(shell.objects, "Pic");
    place();
    base::setCurrentDirectory("themes/Pic");  // as the file chooser leaves it
    backend.clearRecords();
    const bool taken = mendrit::showIfFailed(shell.objects.theme.setBackground("bg.raw"));
    return {boxTexts(backend), taken ? "taken" : "not taken"};
}

Seen themekitInfo(const Place& place) {
    place();
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* err = ::open_memstream(&buffer, &size);
    std::FILE* out = std::tmpfile();
    const int code = themekit::run({"info", "themes/Odd/Odd.the"}, out, err);
    std::fclose(err);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return {text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text}, "exit " + std::to_string(code)};
}

Seen launcherCatalogue(const Place& place) {
    fs::create_directories("Themes/Odd");
    place();
    HeadlessBackend backend;
    quorvel::testing::TestApp app;
    quorvel::LauncherState state;
    std::vector<std::string> listed;
    backend.scriptDialog([&](DialogDriver& d) {
        listed = d.listItems(quorvel::IDC_THEME_LIST);
        d.click(quorvel::IDC_QUIT);
    });
    quorvel::CLauncherDlg dialog(vnk::testing::kitChecker(), nullptr, &state);
    dialog.DoModal();
    return {boxTexts(backend), listed.empty() ? "not listed" : "listed"};
}

Seen launcherOptions(const Place& place) {
    place();
    HeadlessBackend backend;
    quorvel::testing::TestApp app;
    settings::ConfigFile config;
    std::string width;
    backend.scriptDialog([&](DialogDriver& d) {
        width = d.dialog().text(quorvel::IDC_CUSTOM_WIDTH);
        d.click(1);
        // Not saved: the player is told and gives up.
        if (!backend.messageBoxes().empty()) d.click(2);
    });
    quorvel::COptionsDlg dialog(nullptr, &config);
    dialog.DoModal();
    // The cause is the system's and differs with what stands there.
    std::vector<std::string> texts = boxTexts(backend);
    for (std::string& text : texts) text = text.substr(0, text.find(": ", text.find("VNK.cfg")));
    return {texts, "width " + width};
}

Seen quietPictureReader(const Place& place) {
    place();
    std::string error;
    const auto picture = raster::readRawPictureQuietly("EditFiles/temp.raw", 320 * 240, error);
    return {{error}, picture ? "read" : "not read"};
}

const std::vector<FileKind>& fileKinds() {
    static const std::vector<FileKind> kinds = {
        {"font sheet, editor start",
         "graphics/font.raw",
         editorStart,
         {{"Error: Cannot open file ./graphics/font.raw", kFontTable}, ""},
         {{"Error: Invalid file size", kFontTable}, ""}},
        {"game-information panel, editor start",
         "graphics/gameinfo.raw",
         editorStart,
         {{"Error: Cannot open file ./graphics/gameinfo.raw"}, ""},
         {{"Error: Invalid file size"}, ""}},
        // A theme file past its 1066 bytes is read as far as the record goes.
        {"theme file, editor Open",
         "themes/Odd/Odd.the",
         editorOpen,
         {{"Error: Cannot open file!"}, "not opened"},
         {{}, "opened"}},
        {"theme file, themekit info",
         "themes/Odd/Odd.the",
         themekitInfo,
         {{"Error: Cannot open file!"}, "exit 1"},
         {{}, "exit 0"}},
        {"theme file, launcher catalogue", "Themes/Odd/Odd.the", launcherCatalogue, {{}, "not listed"}, {{}, "listed"}},
        {"background picture, editor",
         "themes/Pic/bg.raw",
         editorBackground,
         {{"Error: Cannot open file bg.raw"}, "not taken"},
         {{"Error: Invalid file size"}, "not taken"}},
        // Too big to be anyone's settings: read as no file at all, so the
        // dialog's write-back puts the defaults in its place. What is not a
        // file cannot be replaced, and OK says so.
        {"VNK.cfg, launcher Options",
         "VNK.cfg",
         launcherOptions,
         {{"The options cannot be saved: cannot write VNK.cfg"}, "width 0"},
         {{}, "width 0"},
         true},
        {"temp.raw, full-screen viewer's reader",
         "EditFiles/temp.raw",
         quietPictureReader,
         {{"cannot open EditFiles/temp.raw"}, "not read"},
         {{"EditFiles/temp.raw is not a picture of 76800 pixels (230400 bytes expected, the file is longer)"},
          "not read"}},
    };
    return kinds;
}

TEST(StrangeFiles, EveryReaderEndsPromptlyWithItsMessage) {
    for (const FileKind& kind : fileKinds()) {
        for (StrangeFile strange : {StrangeFile::NamedPipe, StrangeFile::Folder, StrangeFile::LinkToDevice,
                                    StrangeFile::LinkToPipe, StrangeFile::LoopingLink}) {
            SCOPED_TRACE(std::string(kind.name) + " with " + strangeFileName(strange));
            vnk::testing::TempFolder folder("vnk strange");
            const fs::path at = fs::path(folder.path()) / kind.file;
            const vnk::testing::Deadline deadline(30);
            const Seen seen = kind.run([&] { vnk::testing::makeStrangeFile(at, strange); });
            EXPECT_EQ(seen, kind.whenNotAFile);
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(at))) << "left as it was";
        }
        SCOPED_TRACE(std::string(kind.name) + " with a huge file");
        vnk::testing::TempFolder folder("vnk strange");
        const fs::path at = fs::path(folder.path()) / kind.file;
        const vnk::testing::Deadline deadline(30);
        const Seen seen = kind.run([&] { makeHugeFile(at); });
        EXPECT_EQ(seen, kind.whenHuge);
        if (kind.writesBack) {
            EXPECT_LT(fs::file_size(at), 100u) << "replaced by what the program writes";
        } else {
            EXPECT_EQ(fs::file_size(at), std::uintmax_t{64} << 30) << "left as it was";
        }
    }
}

}  // namespace
}  // namespace vnk::file_faults
