// The real Kludro.exe: themes, windows, sound, speed, rest.
#include "apps/kludro/game_theme.h"
#include "base/files.h"
#include "tests/apps/kludro/program_fixture.h"
#include "core/game/falling_blocks.h"
#include "core/game/game_over_view.h"
#include "core/game/high_scores.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tools/samplegen/mod_writer.h"
#include "tools/samplegen/sample_theme.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vnk::kludro {
namespace {

// The game judges its music and sounds before its window opens; a SIGTERM
// then ends it at once, however long the judge takes. The judge here is a
// stand-in beside a copy of the game that never answers.
TEST_F(KludroProgramTest, SigtermWhileTheMediaAreJudgedEndsTheGameAtOnce) {
    ASSERT_TRUE(made);
    fs::create_directories("program");
    fs::copy_file(fs::path(VNK_GAME_DIR) / "Kludro.exe", "program/Kludro.exe");
    writeFile("program/mediajudge", "#!/bin/sh\necho $$ > judging.tmp && mv judging.tmp judging\nexec sleep 30 >/dev/null 2>&1\n");
    fs::permissions("program/mediajudge", fs::perms::owner_all, fs::perm_options::add);
    writeFile("VNK.cfg", "fullscreen false\nwin_width 640\nwin_height 480\naudio true\n");
    const std::string program = folder.path() + "/program/Kludro.exe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::execl(program.c_str(), "Kludro.exe", "themes/Aurora", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists("judging") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists("judging"));
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    // The stand-in is no judge of the kit's: it does not die with the game by itself.
    std::ifstream judging("judging");
    int standIn = 0;
    if (judging >> standIn && standIn > 0) ::kill(standIn, SIGKILL);
}

TEST_F(KludroProgramTest, ExitCodesForThemesWindowsAndLeaving) {
    ASSERT_TRUE(made);
    fs::create_directories("themes/Empty");
    writeFile("VNK.cfg", "fullscreen false\nwin_width 640\nwin_height 480\naudio false\n");
    writeFile("esc.txt", "0 press escape\n");
    writeFile("end.txt", "100 end\n");
    struct Case {
        const char* what;
        std::string theme;
        std::map<std::string, std::string> env;
        int code;
        std::string errors;
    };
    const Case cases[] = {
        {"missing theme",
         "themes/Missing",
         {{"KLUDRO_SCRIPT", "end.txt"}},
         0,
         "Kludro.exe: cannot read the theme file themes/Missing\n"},
        {"folder without a theme file",
         "themes/Empty",
         {{"KLUDRO_SCRIPT", "end.txt"}},
         0,
         "Kludro.exe: cannot read the theme file themes/Empty/Empty.the\n"},
        {"no argument",
         "",
         {{"KLUDRO_SCRIPT", "end.txt"}},
         0,
         "Kludro.exe: no theme given (usage: Kludro.exe THEME.the | THEME-FOLDER)\n"},
        {"Esc leaves", "themes/aurora", {{"KLUDRO_SCRIPT", "esc.txt"}}, 1, ""},
        {"the theme file's path in other capitals", "THEMES/AURORA/aurora.THE", {{"KLUDRO_SCRIPT", "esc.txt"}}, 1, ""},
        {"no window", "themes/Aurora", {{"KLUDRO_SCRIPT", "esc.txt"}, {"SDL_VIDEODRIVER", "nowhere"}}, 2, ""},
        {"unreadable script",
         "themes/Aurora",
         {{"KLUDRO_SCRIPT", "missing.txt"}},
         3,
         "Kludro.exe: cannot read the input script missing.txt\n"},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.theme, c.env);
        EXPECT_EQ(result.code, c.code) << c.what << "\n" << result.errors;
        if (c.code == 2) {
            EXPECT_EQ(result.errors.rfind("Kludro.exe: cannot open a window: ", 0), 0u) << result.errors;
        } else {
            EXPECT_EQ(result.errors, c.errors) << c.what;
        }
    }

    // --help: the usage, and no theme looked for; 0 as any command's help.
    const Outcome help = run("--help", {});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.errors, "");
    EXPECT_EQ(help.output.rfind("usage: Kludro.exe THEME.the | THEME-FOLDER\n", 0), 0u) << help.output;
}

TEST_F(KludroProgramTest, MusicAndSoundsAreHeardOnlyWithAudioTrue) {
    ASSERT_TRUE(made);
    // Two seconds of play and no piece placed: whatever is heard is the music.
    writeFile("play.txt", "120 end\n");
    writeFile("VNK.cfg", "fullscreen false\nwin_width 640\nwin_height 480\naudio true\n");
    Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "play.txt"}});
    EXPECT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_GT(loudest(), 1000);

    fs::remove("audio.pcm");
    writeFile("VNK.cfg", "fullscreen false\nwin_width 640\nwin_height 480\naudio false\n");
    result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "play.txt"}});
    EXPECT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(loudest(), -1);  // no sound device was even opened

    // audio true but no device to be had: one line, and the game plays on.
    writeFile("VNK.cfg", "fullscreen false\naudio true\n");
    result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "play.txt"}, {"SDL_AUDIODRIVER", "nowhere"}});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.errors.rfind("Kludro.exe: no sound device, playing silently: ", 0), 0u) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
}

TEST_F(KludroProgramTest, MissingMediaIsNamedOnceAndTheGamePlaysOn) {
    ASSERT_TRUE(made);
    fs::remove("themes/Aurora/aurora.mod");
    std::ofstream("themes/Aurora/lines.wav") << "not a wave";
    writeFile("play.txt", "5 press return\n10 press space\n30 end\n");
    writeFile("VNK.cfg", "audio true\nfullscreen false\n");
    const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "play.txt"}});
    EXPECT_EQ(result.code, 1);
    const std::string themeFolder = "themes/Aurora/";
    // Two lines, each naming its file; the rest of each is SDL_mixer's reason.
    std::istringstream lines(result.errors);
    std::string music, sound, more;
    std::getline(lines, music);
    std::getline(lines, sound);
    EXPECT_FALSE(static_cast<bool>(std::getline(lines, more))) << result.errors;
    EXPECT_EQ(music.rfind("Kludro.exe: cannot play the music " + themeFolder + "aurora.mod: ", 0), 0u) << music;
    EXPECT_EQ(sound.rfind("Kludro.exe: cannot play the sound " + themeFolder + "lines.wav: ", 0), 0u) << sound;
    EXPECT_GT(loudest(), 1000);  // without music, the placed piece's sound is heard
}

TEST_F(KludroProgramTest, TheChosenStartingLevelSetsTheSpeedAndIsRememberedAcrossRuns) {
    ASSERT_TRUE(made);
    writeFile("VNK.cfg", "fullscreen false\naudio false\n");
    // Level 5 by four presses of Right, then Enter at frame 10: the piece
    // falls its first row 355 ms later (frame 31), not after a second.
    writeFile("first.txt",
              "1 press right\n3 press right\n5 press right\n7 press right\n10 press return\n"
              "12 shot a.raw\n29 shot b.raw\n33 shot c.raw\n35 end\n");
    Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "first.txt"}});
    ASSERT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(fieldOf("a.raw"), fieldOf("b.raw"));
    EXPECT_NE(fieldOf("b.raw"), fieldOf("c.raw"));
    const auto settings = vnk::testing::readBytes("Kludro.cfg");
    EXPECT_NE(std::string(settings.begin(), settings.end()).find("start_level 5\n"), std::string::npos);

    // The next run offers level 5 first: Enter alone starts there.
    writeFile("second.txt", "10 press return\n12 shot d.raw\n29 shot e.raw\n33 shot f.raw\n35 end\n");
    result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "second.txt"}});
    ASSERT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(fieldOf("d.raw"), fieldOf("e.raw"));
    EXPECT_NE(fieldOf("e.raw"), fieldOf("f.raw"));
}

TEST_F(KludroProgramTest, ALoopingModuleNamedAsASoundIsRefusedAndTheGamePlaysOn) {
    ASSERT_TRUE(made);
    // A module that jumps back to its start for ever: the player would render
    // it into a sound without end.
    std::string error;
    const std::optional<samplegen::Tune> tune =
        samplegen::parseTune("pattern\nC-2 1 | ... | ... | ...\nE-2 1 | ... | ... | ...\norder 0\n", error);
    ASSERT_TRUE(tune) << error;
    std::vector<std::uint8_t> looping = samplegen::writeModule(*tune);
    looping[1084 + 16 + 12 + 2] = 0x0B;  // row 1, channel 4: jump to position 0
    vnk::testing::writeBytes("themes/Aurora/place.wav", looping);
    writeFile("play.txt", "20 press space\n60 press space\n100 press escape\n");
    writeFile("VNK.cfg", "audio true\nfullscreen false\n");
    const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "play.txt"}});
    EXPECT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(result.errors, "Kludro.exe: cannot play the sound themes/Aurora/place.wav: it is not a wave file\n");
    EXPECT_GT(loudest(), 1000);  // the music plays on
    EXPECT_LT(peakMegabytes, 100 + sanitizerMegabytes());
}

TEST_F(KludroProgramTest, AShotOfTheRunningGameIsTheThemesComposition) {
    ASSERT_TRUE(made);
    writeFile("VNK.cfg", "fullscreen false\nwin_width 800\nwin_height 600\naudio false\n");
    writeFile("shot.txt", "2 shot game.raw\n3 end\n");
    ASSERT_EQ(run("themes/Aurora", {{"KLUDRO_SCRIPT", "shot.txt"}}).code, 1);
    const auto game = vnk::testing::readBytes("game.raw");
    ASSERT_EQ(game.size(), 320u * 240 * 3);

    scene::ThemeScreen objects{settings::GameFolder(base::currentDirectory())};
    std::string error;
    ASSERT_TRUE(loadGameTheme("themes/Aurora/Aurora.the", objects, error)) << error;
    scene::renderPreview(objects);
    objects.frame.writeToFile("preview.raw");
    const auto preview = vnk::testing::readBytes("preview.raw");
    ASSERT_EQ(preview.size(), game.size());
    // The background and the information panel's logo are the preview's; the
    // field and the keys under the logo are the game's own.
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool background = x < 100 && y < 140;
            const bool panel = x >= 229 && x < 299 && y >= 20 && y < 42;
            if (!background && !panel) continue;
            const std::size_t at = static_cast<std::size_t>((y * 320 + x) * 3);
            ASSERT_EQ(game[at], preview[at]) << x << ", " << y;
            ASSERT_EQ(game[at + 1], preview[at + 1]) << x << ", " << y;
            ASSERT_EQ(game[at + 2], preview[at + 2]) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace vnk::kludro
