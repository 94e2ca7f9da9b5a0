// This build installed as a package would be, into a temporary DESTDIR, and
// the installed commands run from there by a user with an empty home.
#include "apps/quorvel/theme_catalogue.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vnk::packaging {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int code = -1;  // -1: killed after its time, or when `until` showed up
    std::string output;  // standard output and error
};

// Runs `args` with only the environment given (and PATH), waits at most a
// minute and a half, or until `until` appears in its output and then ends it.
Outcome run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const std::string& logFile, const std::string& until = "") {
    testing::ProgramStart start;
    start.args = args;
    start.env = env;
    // The child gets only `env` (plus PATH), so nothing from the test's own environment leaks into
    // it.
    start.onlyThisEnvironment = true;
    start.outputFile = logFile;
    start.limit = std::chrono::seconds(90);
    start.until = until;
    const testing::ProgramRun ran = testing::runProgram(start);
    return {ran.code, ran.output};
}

// Looks only in three fixed folders, not in the PATH variable.
bool onPath(const std::string& tool) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        if (::access((std::string(dir) + "/" + tool).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The width and height a PNG's header gives.
std::pair<int, int> pngSize(const fs::path& path) {
    const std::string bytes = readText(path);
    // Shorter than 24 bytes or lacking "PNG" at offset 1 gives {0, 0}, which matches no expected
    // size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // Reads a big-endian 32-bit number, e.g. bytes 00 00 00 80 give 128.
    const auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // After the 8-byte signature comes the IHDR chunk's length and type (4 bytes each), so the
    // width sits at offset 16 and the height at 20.
    return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

class InstalledKitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The install runs once for the whole suite; root lives on the heap until
        // TearDownTestSuite so every test sees the same DESTDIR.
        root = new vnk::testing::TempFolder("vnk installed");
        const Outcome install = run({VNK_CMAKE_COMMAND, "--install", VNK_BUILD_DIR},
                                    {{"DESTDIR", root->path() + "/dest"}}, root->path() + "/install.log");
        // Success is recorded rather than asserted, so each test can fail on its own with the log
        // (see SetUp).
        installed = install.code == 0;
        installLog = install.output;
    }
    static void TearDownTestSuite() {
        delete root;
        root = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(installed) << "cmake --install failed:\n" << installLog; }

    // The installed prefix (/usr for the package) inside the DESTDIR.
    static fs::path usr() { return fs::path(root->path() + "/dest" + VNK_INSTALL_PREFIX); }

    // A user with an empty home of their own; the game runs screenless and soundless by a script.
    std::map<std::string, std::string> user() const {
        // HOME points into the per-test folder and does not exist yet, so each program starts from
        // an empty home. detect_leaks=0 turns off AddressSanitizer's leak report at exit.
        return {{"HOME", home.string()},
                {"SDL_VIDEODRIVER", "dummy"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"QT_QPA_PLATFORM", "offscreen"},
                {"VNK_FIRST_FRAME_STAMP", "1"},
                {"ASAN_OPTIONS", "detect_leaks=0"},
                {"KLUDRO_SCRIPT", (fs::path(folder.path()) / "end.txt").string()}};
    }
    fs::path gameFolder() const { return home / ".local/share/vornak-theme-kit"; }
    // themekit is installed under bin and the other commands under games. Each command's log is
    // named after it, so a second run of the same command overwrites the first one's log.
    Outcome command(const std::string& name, std::vector<std::string> args = {}, const std::string& until = "") {
        args.insert(args.begin(), (usr() / (name == "themekit" ? "bin" : "games") / name).string());
        return run(args, user(), folder.path() + "/" + name + ".log", until);
    }

    static vnk::testing::TempFolder* root;
    static bool installed;
    static std::string installLog;
    // home is declared after folder and built from it; members are built in declaration order, so
    // folder exists first.
    vnk::testing::TempFolder folder{"vnk user"};
    fs::path home = fs::path(folder.path()) / "home";
};

vnk::testing::TempFolder* InstalledKitTest::root = nullptr;
bool InstalledKitTest::installed = false;
std::string InstalledKitTest::installLog;

TEST_F(InstalledKitTest, TheLayoutHoldsTheProgramsTheDataAndTheCommands) {
    for (const char* path : {"lib/vornak-theme-kit/Mendrit", "lib/vornak-theme-kit/Quorvel",
                             "lib/vornak-theme-kit/Kludro.exe", "lib/vornak-theme-kit/themekit",
                             "lib/vornak-theme-kit/EditFiles/fullscrn.exe", "games/mendrit", "games/quorvel", "games/kludro",
                             "bin/themekit"}) {
        // X_OK checks that each program is there and may be run.
        EXPECT_EQ(::access((usr() / path).c_str(), X_OK), 0) << path;
    }
    for (const char* path : {"share/vornak-theme-kit/graphics/font.raw", "share/vornak-theme-kit/graphics/gameinfo.raw",
                             "share/vornak-theme-kit/EditFiles/edithelp.hlp",
                             "share/vornak-theme-kit/themes/Aurora/Aurora.the",
                             "share/applications/org.example.vornak.Mendrit.desktop",
                             "share/applications/org.example.vornak.Quorvel.desktop",
                             "share/mime/packages/vornak-theme-kit.xml", "share/thumbnailers/vornak-theme-kit.thumbnailer",
                             "share/metainfo/org.example.vornak.ThemeKit.metainfo.xml",
                             "share/man/man6/mendrit.6.gz", "share/man/man1/themekit.1.gz",
                             "share/doc/vornak-theme-kit/copyright"}) {
        EXPECT_TRUE(fs::is_regular_file(usr() / path)) << path;
    }
    // Every command a desktop entry starts is installed there.
    for (const char* entry : {"org.example.vornak.Mendrit.desktop", "org.example.vornak.Quorvel.desktop"}) {
        std::istringstream lines(readText(usr() / "share/applications" / entry));
        int commands = 0;
        for (std::string line; std::getline(lines, line);) {
            // rfind(prefix, 0) == 0 is a prefix test: only Exec= and TryExec= lines are checked.
            if (line.rfind("Exec=", 0) != 0 && line.rfind("TryExec=", 0) != 0) continue;
            // Takes the text from '=' up to the first space, e.g. "Exec=/usr/games/mendrit %f"
            // gives "/usr/games/mendrit"; with no space, find returns npos and the count runs to
            // the end of the line.
            const std::string command = line.substr(line.find('=') + 1, line.find(' ') - line.find('=') - 1);
            // The command is an absolute path in the installed system, so it is looked up under
            // the DESTDIR.
            EXPECT_EQ(::access((root->path() + "/dest" + command).c_str(), X_OK), 0) << entry << ": " << line;
            ++commands;
        }
        // Each entry must have at least an Exec and a TryExec line.
        EXPECT_GE(commands, 2) << entry;
    }
    for (const char* name : {"apps/org.example.vornak.Mendrit", "apps/org.example.vornak.Quorvel",
                             "mimetypes/application-x-vnk-theme", "mimetypes/application-x-vnk-theme-package"}) {
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const std::string side = std::to_string(size);
            // For example share/icons/hicolor/48x48/apps/<name>.png, which must really be 48 x 48.
            const fs::path icon = usr() / "share/icons/hicolor" / (side + "x" + side) / (std::string(name) + ".png");
            EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
        }
    }
}

TEST_F(InstalledKitTest, AUserWithAnEmptyHomeGetsAGameFolderAndPlays) {
    // KLUDRO_SCRIPT in user() points at this file, which drives the game in place of a player.
    std::ofstream(folder.path() + "/end.txt") << "3 end\n";
    // Without a theme the game plays one drawn at random: the sample, the only one.
    const Outcome game = command("kludro");
    EXPECT_EQ(game.code, 1) << game.output;  // a normal end
    // The first start lays out the game folder; the game program there is a link into the
    // installed files.
    EXPECT_TRUE(fs::is_symlink(gameFolder() / "Kludro.exe"));
    // canonical follows links, so the game folder's font must lead back to the installed data
    // file.
    EXPECT_EQ(fs::canonical(gameFolder() / "graphics/font.raw"),
              fs::canonical(usr() / "share/vornak-theme-kit/graphics/font.raw"));
    // The launcher lists what lies under Themes in its game folder.
    EXPECT_NE(quorvel::ReadThemeDescription("Aurora", (gameFolder() / "Themes").string()), "");

    // The launcher and the editor start there and show their windows.
    const Outcome launcher = command("quorvel", {}, "first frame");
    EXPECT_NE(launcher.output.find("first frame"), std::string::npos) << launcher.output;
    const Outcome editor = command("mendrit", {(gameFolder() / "themes/Aurora/Aurora.the").string()}, "first frame");
    EXPECT_NE(editor.output.find("first frame"), std::string::npos) << editor.output;
}

TEST_F(InstalledKitTest, ASecondStartKeepsWhatTheUserMade) {
    std::ofstream(folder.path() + "/end.txt") << "3 end\n";
    // The first start creates the game folder that the user then changes.
    ASSERT_EQ(command("kludro", {"themes/Aurora"}).code, 1);
    // A theme of the user's own: the sample's files under another name.
    fs::copy(gameFolder() / "themes/Aurora", gameFolder() / "themes/Mine", fs::copy_options::recursive);
    fs::rename(gameFolder() / "themes/Mine/Aurora.the", gameFolder() / "themes/Mine/Mine.the");
    std::ofstream(gameFolder() / "VNK.cfg") << "audio false\nfullscreen false\n";
    fs::remove_all(gameFolder() / "themes/Aurora");

    const Outcome again = command("kludro", {"themes/Mine"});
    EXPECT_EQ(again.code, 1) << again.output;
    EXPECT_TRUE(fs::exists(gameFolder() / "themes/Mine/Mine.the"));
    EXPECT_FALSE(fs::exists(gameFolder() / "themes/Aurora"));  // deleted by the user, not brought back
    // The second start must not rewrite the user's options file.
    EXPECT_EQ(readText(gameFolder() / "VNK.cfg"), "audio false\nfullscreen false\n");
}

TEST_F(InstalledKitTest, ThemekitMakesThumbnailsFromTheInstalledData) {
    const fs::path sample = usr() / "share/vornak-theme-kit/themes/Aurora/Aurora.the";
    const fs::path out = fs::path(folder.path()) / "thumb.png";
    // Only the width, 128, is asked for; the expected height is 96.
    const Outcome made = command("themekit", {"thumbnail", sample.string(), out.string(), "128"});
    EXPECT_EQ(made.code, 0) << made.output;
    EXPECT_EQ(pngSize(out), std::make_pair(128, 96));
    EXPECT_FALSE(fs::exists(home)) << "themekit lays out no game folder";
}

TEST_F(InstalledKitTest, InstalledEntriesPassTheDesktopsValidators) {
    // Records whether any validator was found; if none was, the test is skipped rather than
    // passed.
    bool any = false;
    if (onPath("desktop-file-validate")) {
        any = true;
        for (const char* entry : {"org.example.vornak.Mendrit.desktop", "org.example.vornak.Quorvel.desktop"}) {
            const Outcome check =
                run({"/usr/bin/desktop-file-validate", (usr() / "share/applications" / entry).string()}, {},
                    folder.path() + "/validate.log");
            EXPECT_EQ(check.code, 0) << entry << "\n" << check.output;
            // Empty output means no warnings either, not just no errors.
            EXPECT_EQ(check.output, "") << entry;
        }
    }
    if (onPath("appstreamcli")) {
        any = true;
        // --no-net keeps appstreamcli's checks offline.
        const Outcome check = run({"/usr/bin/appstreamcli", "validate", "--no-net",
                                   (usr() / "share/metainfo/org.example.vornak.ThemeKit.metainfo.xml").string()},
                                  {}, folder.path() + "/appstream.log");
        EXPECT_EQ(check.code, 0) << check.output;
    }
    if (!any) GTEST_SKIP() << "desktop-file-validate and appstreamcli are missing (scripts/deps package installs them)";
}

}  // namespace
}  // namespace vnk::packaging
