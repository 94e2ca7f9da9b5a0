// One verdict on a theme from every command that gives one: themekit's check,
// pack and install, the launcher's install (a drop, the command line a file
// manager starts it with) and the editor's Check Theme and Export Theme
// Package all find the same and refuse the same.
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/theme_commands.h"
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/themekit/themekit_commands.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_main_window.h"
#include "tests/apps/quorvel/launcher_fixture.h"
#include "tests/apps/themekit/capture.h"
#include "tests/support/kit_checker.h"
#include "tests/support/media_bytes.h"
#include "tests/support/package_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/samplegen/sample_theme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

namespace vnk::verdict {
namespace {

namespace fs = std::filesystem;
using headless::DialogDriver;
using headless::HeadlessBackend;
using Lines = std::vector<std::string>;

// The finding lines of a text, whatever stands around them.
Lines findingLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    // Order is kept, so every comparison of findings is order-sensitive.
    for (std::string line; std::getline(in, line);) {
        // rfind at position 0 matches only at the line's start, so a line counts only when it
        // begins with "error: " or "warning: "; all other lines are dropped.
        if (line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// Copies each char as one byte; 1000 'x' characters become the 1000 bytes the damaged-picture row
// writes.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// One theme case: a name for failure messages, an edit made to the Aurora folder, and the finding
// lines themekit check should print, whose emptiness also decides whether every entry point must
// accept.
struct Row {
    const char* what;
    std::function<void(const fs::path& theme)> change;
    Lines findings;  // as themekit check gives them
};

// What one entry point did with the theme.
struct Seen {
    // Only the lines findingLines keeps, so other text around them in each program's output never
    // affects the comparison.
    Lines findings;
    bool refused = false;
};

// One temp folder and one headless backend serve the whole test; helpers that move the current
// folder return it to the temp folder, and records are cleared before message boxes are read.
class ThemeVerdictTest : public ::testing::Test {
protected:
    // A game folder with the shipped graphics and the sample theme Aurora, changed by the row.
    std::string gameFolder(const std::string& name, const Row& row) {
        const std::string game = folder.path() + "/" + name;
        // Zero-filled graphics files of fixed sizes; only their presence and length are set here.
        testing::writeBytes(game + "/graphics/font.raw", std::vector<std::uint8_t>(48000, 0));
        testing::writeBytes(game + "/graphics/gameinfo.raw", std::vector<std::uint8_t>(20160, 0));
        // The sample generator's log goes to a discarded temporary file; a failed sample is
        // reported but the test goes on, so later comparisons fail too.
        std::FILE* log = std::tmpfile();
        const bool made =
            samplegen::makeSampleTheme(game, "Aurora", VNK_SOURCE_DIR "/assets/sample/aurora_tune.txt", log);
        std::fclose(log);
        EXPECT_TRUE(made);
        // The row's edit runs after the sample is written, so it overwrites the sample's own files
        // such as place.wav or Aurora.the.
        row.change(fs::path(game) / "themes" / "Aurora");
        return game;
    }

    // The theme's folder zipped as a package, whatever the packer would say of it.
    std::string zipped(const std::string& game) {
        // The zip is built straight from the folder's files without themekit pack, so a theme with
        // errors still yields a package for the install entry points to judge; the first entry is
        // the folder itself with directory mode bits.
        std::vector<testing::ZipEntry> entries{{"Aurora/", "", S_IFDIR | 0755}};
        for (const auto& file : fs::directory_iterator(game + "/themes/Aurora")) {
            entries.push_back({"Aurora/" + file.path().filename().string(), testing::fileText(file.path())});
        }
        const std::string package = game + "/Aurora.vnktheme";
        testing::writeText(package, testing::zipOf(entries));
        return package;
    }

    Seen themekitCheck(const std::string& game) {
        themekit::Capture out, err;
        const int code = themekit::run({"check", game + "/themes/Aurora"}, out.file(), err.file());
        // Refusal is any non-zero exit code; check prints its findings on standard output.
        return {findingLines(out.text()), code != 0};
    }

    Seen themekitPack(const std::string& game) {
        themekit::Capture out, err;
        const std::string package = game + "/packed.vnktheme";
        const int code =
            themekit::run({"pack", game + "/themes/Aurora", "-o", package, "--game-folder", game}, out.file(), err.file());
        // Pack must leave no package exactly when it fails; its error text is shown otherwise.
        EXPECT_EQ(code != 0, !fs::exists(package)) << err.text();
        // Unlike check, pack's findings are read from standard error.
        return {findingLines(err.text()), code != 0};
    }

    Seen themekitInstall(const std::string& game, const std::string& package) {
        themekit::Capture out, err;
        // A separate player folder keeps the maker's themes/Aurora from passing for an installed
        // copy.
        fs::create_directories(game + "/player");
        const int code = themekit::run({"install", package, "--game-folder", game + "/player"}, out.file(), err.file());
        EXPECT_EQ(code != 0, !fs::exists(game + "/player/themes/Aurora")) << err.text();
        // Findings may appear on either stream, so both are searched.
        return {findingLines(out.text() + err.text()), code != 0};
    }

    // The launcher in the player's game folder, the package dropped or given on its command line.
    Seen launcherInstall(const std::string& game, const std::string& package, bool dropped) {
        // Separate folders for drop and command line keep one install from making the other look
        // successful.
        const std::string player = game + (dropped ? "/dropped" : "/opened");
        fs::create_directories(player + "/Themes");
        // The launcher works in the current folder, so it is moved there and restored after the
        // dialog ends.
        fs::current_path(player);
        backend.clearRecords();
        quorvel::testing::TestApp app;
        quorvel::LauncherState state;
        backend.scriptDialog([&](DialogDriver& d) {
            // Only the drop case drops the package; both then quit so DoModal returns.
            if (dropped) d.dropFiles({package});
            d.click(quorvel::IDC_QUIT);
        });
        quorvel::CLauncherDlg dialog(testing::kitChecker(), nullptr, &state);
        // The command-line case sets the package on the dialog before it runs.
        if (!dropped) dialog.m_packagesToInstall = {package};
        app.m_pMainWnd = &dialog;
        dialog.DoModal();
        app.m_pMainWnd = nullptr;
        fs::current_path(folder.path());
        EXPECT_FALSE(backend.busyWork().empty()) << "installed off the window's thread";
        std::string texts;
        for (const auto& box : backend.messageBoxes()) texts += box.request.text + "\n";
        // Refusal means Aurora.the did not land in Themes/Aurora, whatever the messages say.
        const bool installed = fs::exists(player + "/Themes/Aurora/Aurora.the");
        return {findingLines(texts), !installed};
    }

    // The editor in the maker's game folder with the theme open.
    Seen editor(const std::string& game, int command) {
        fs::current_path(game);
        // Cleared here and again after opening, so neither start-up nor open messages count as
        // findings.
        backend.clearRecords();
        mendrit::EditorShell shell(testing::kitChecker());
        EXPECT_TRUE(shell.openMainWindow());
        mendrit::openThemeFile(shell, game + "/themes/Aurora/Aurora.the");
        backend.clearRecords();
        const std::string package = game + "/exported.vnktheme";
        // Export asks for a file, so the backend is told which path to answer with.
        if (command == mendrit::kCmdExportPackage) backend.chooseFile(package);
        EXPECT_TRUE(backend.mainWindow()->clickMenu(command));
        EXPECT_FALSE(backend.busyWork().empty()) << "judged off the window's thread";
        fs::current_path(folder.path());
        std::string texts;
        for (const auto& box : backend.messageBoxes()) texts += box.request.text + "\n";
        // Check Theme accepts only when the joined texts start with "No problems found".
        if (command == mendrit::kCmdCheckTheme) return {findingLines(texts), texts.rfind("No problems found", 0) != 0};
        // A theme with errors is refused before a file is even asked for.
        EXPECT_EQ(backend.fileDialogs().empty(), !fs::exists(package));
        // A refused export leaves no file dialog and no package; an accepted one has both.
        return {findingLines(texts), !fs::exists(package)};
    }

    // Declared before backend, so the folder is made first and removed last.
    testing::TempFolder folder{"vnk verdict"};
    HeadlessBackend backend;
};

TEST_F(ThemeVerdictTest, EveryEntryPointFindsTheSameAndRefusesTheSame) {
    const Row rows[] = {
        {"good", [](const fs::path&) {}, {}},
        {"12-bit wave",
         [](const fs::path& theme) { testing::writeBytes(theme / "place.wav", testing::pcmWave(12, 22050, 1, 2000)); },
         {"error: placeBlockSound: \"place.wav\" is a wave the game cannot play: 12-bit PCM format not supported"}},
        {"module as a sound",
         [](const fs::path& theme) { testing::writeBytes(theme / "lines.wav", testing::modBytes()); },
         {"error: linesSound: \"lines.wav\" is not a wave file"}},
        {"damaged picture",
         [](const fs::path& theme) { testing::writeBytes(theme / "aurora_sky.raw", bytesOf(std::string(1000, 'x'))); },
         {"error: background: \"aurora_sky.raw\" holds 1000 bytes; a 320 x 240 picture holds 230400"}},
        {"no blocks",
         [](const fs::path& theme) {
             // Decodes the sample's Aurora.the, blanks the blocks field and writes the record back
             // re-encoded, so the other fields are carried over.
             theme::ThemeFileRecord record = theme::emptyRecord();
             const std::string file = testing::fileText(theme / "Aurora.the");
             theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), record);
             theme::setFieldText(record.blocks, "");
             const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
             testing::writeBytes(theme / "Aurora.the", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
         },
         {"error: blocks: no blocks picture: the pieces cannot be seen"}},
    };
    // Each row gets its own game0, game1 and so on, so rows never see each other's files.
    int n = 0;
    for (const Row& row : rows) {
        const std::string game = gameFolder("game" + std::to_string(n++), row);
        // Any expected finding means every entry point must refuse.
        const bool refused = !row.findings.empty();
        const Seen check = themekitCheck(game);
        EXPECT_EQ(check.findings, row.findings) << row.what;
        EXPECT_EQ(check.refused, refused) << row.what;

        // One package serves themekit install and both launcher installs.
        const std::string package = zipped(game);
        // Entries are built left to right, so the entry points run in this order, the editor last.
        const std::pair<const char*, Seen> seen[] = {
            {"themekit pack", themekitPack(game)},
            {"themekit install", themekitInstall(game, package)},
            {"launcher drop", launcherInstall(game, package, true)},
            {"launcher command line", launcherInstall(game, package, false)},
            {"editor Check Theme", editor(game, mendrit::kCmdCheckTheme)},
            {"editor Export Theme Package", editor(game, mendrit::kCmdExportPackage)},
        };
        for (const auto& [where, what] : seen) {
            // Every entry point must give check's finding lines in the same order, and refuse
            // exactly when check did.
            EXPECT_EQ(what.findings, check.findings) << row.what << ", " << where;
            EXPECT_EQ(what.refused, refused) << row.what << ", " << where;
        }
    }
}

}  // namespace
}  // namespace vnk::verdict
