// The real Kludro.exe, without a screen or a sound device: SDL's dummy video
// driver, and its disk audio driver writing what would be heard to a file.
// Every run is scripted to end by itself, and a stuck one is killed.
#include "apps/kludro/game_theme.h"
#include "base/files.h"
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

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vnk::kludro {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string errors;     // standard error
};

// A game folder with the sample theme made afresh (music and sounds included),
// so the result does not hang on what an older build left in its game folder.
class KludroProgramTest : public ::testing::Test {
protected:
    KludroProgramTest() {
        fs::copy(fs::path(VNK_GAME_DIR) / "graphics", "graphics", fs::copy_options::recursive);
        std::FILE* log = std::tmpfile();
        made =
            samplegen::makeSampleTheme(folder.path(), "Aurora", VNK_SOURCE_DIR "/assets/sample/aurora_tune.txt", log);
        std::fclose(log);
    }

    void writeFile(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

    // Runs the game with THEME in the game folder; `env` adds to a
    // screenless, soundless environment.
    Outcome run(const std::string& theme, std::map<std::string, std::string> env) {
        env.emplace("SDL_VIDEODRIVER", "dummy");
        env.emplace("SDL_AUDIODRIVER", "disk");
        env.emplace("SDL_DISKAUDIOFILE", folder.path() + "/audio.pcm");
        // A sanitizer build of the game must not fail on SDL's own leaks when ctest runs alone.
        env.emplace("LSAN_OPTIONS", "suppressions=" VNK_SOURCE_DIR "/scripts/lsan.supp:print_suppressions=0");
        const std::string errors = folder.path() + "/stderr.txt";
        vnk::testing::ProgramStart start;
        start.args = {"Kludro.exe", theme};
        start.program = std::string(VNK_GAME_DIR) + "/Kludro.exe";
        start.env = env;
        start.outputFile = errors;
        start.outputToo = false;
        const vnk::testing::ProgramRun ran = vnk::testing::runProgram(start);
        Outcome result;
        if (ran.killed) return result;
        result.code = ran.code;
        peakMegabytes = ran.peakKilobytes / 1024;
        // SDL's disk audio driver announces itself on every run; that is not the game speaking.
        std::ifstream lines(errors);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("CRITICAL: ", 0) != 0) result.errors += line + "\n";
        }
        return result;
    }

    // The loudest sample of the recorded 16-bit audio; -1 when nothing was recorded.
    int loudest() const {
        const std::string path = folder.path() + "/audio.pcm";
        if (!fs::exists(path)) return -1;
        const auto bytes = vnk::testing::readBytes(path);
        int peak = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8);
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

    // What a sanitizer build adds to a run's memory (its shadow and quarantine).
    static long sanitizerMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
        return 400;
#else
        return 0;
#endif
    }

    vnk::testing::TempFolder folder{"vnk kludro"};
    bool made = false;
    long peakMegabytes = 0;  // of the last run
};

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

// The field's pixels of a shot.
std::vector<std::uint8_t> fieldOf(const std::string& shot) {
    const auto bytes = vnk::testing::readBytes(shot);
    std::vector<std::uint8_t> field;
    for (int y = 20; y < 220 && bytes.size() == 320u * 240 * 3; ++y) {
        const auto row = bytes.begin() + (y * 320 + 110) * 3;
        field.insert(field.end(), row, row + 100 * 3);
    }
    return field;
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

// Keys for the scripted game (seed 1, level 1) found on the rules
// themselves: each piece tries every turn and column and takes the place that
// clears rows or leaves the stack flattest, until rows have been cleared;
// then plain drops until the stack tops out. Each key is pressed for one
// frame, one every other frame, so no key repeats and no piece falls a row
// on its own before it is dropped.
struct ScoredGame {
    std::string script;
    int lastFrame = 0;  // the drop that ends the game
    std::int64_t score = 0;
};

ScoredGame planScoredGame(const theme::PieceShapeSet& shapes, int firstFrame) {
    const auto unevenness = [](const game::FallingBlocks& g) {
        int holes = 0, bumps = 0, previous = -1, highest = 0;
        for (int c = 0; c < game::FallingBlocks::kColumns; ++c) {
            int top = game::FallingBlocks::kRows;
            for (int r = game::FallingBlocks::kRows - 1; r >= 0; --r) {
                if (g.cell(c, r) != 0) top = r;
            }
            for (int r = top; r < game::FallingBlocks::kRows; ++r) holes += g.cell(c, r) == 0;
            const int height = game::FallingBlocks::kRows - top;
            if (previous >= 0) bumps += std::abs(height - previous);
            previous = height;
            highest = std::max(highest, height);
        }
        return holes * 20 + bumps * 2 + highest;
    };
    const auto place = [](game::FallingBlocks& g, int turns, int shift) {
        for (int t = 0; t < turns; ++t) g.rotate(true);
        for (int s = 0; s < std::abs(shift); ++s) shift < 0 ? g.moveLeft() : g.moveRight();
        return g.hardDrop();
    };
    ScoredGame plan;
    game::FallingBlocks game(shapes, 1u, 1);
    int frame = firstFrame;
    std::ostringstream keys;
    while (!game.over() && frame < firstFrame + 3000) {
        int bestTurns = 0, bestShift = 0, bestCost = 1 << 30;
        for (int turns = 0; game.lines() == 0 && turns < 4; ++turns) {
            for (int shift = -5; shift <= 5; ++shift) {
                game::FallingBlocks trial = game;
                const game::LockResult result = place(trial, turns, shift);
                const int cost = result.gameOver ? 1 << 29 : unevenness(trial) - result.rows * 1000;
                if (cost < bestCost) bestCost = cost, bestTurns = turns, bestShift = shift;
            }
        }
        for (int t = 0; t < bestTurns; ++t, frame += 2) keys << frame << " press up\n";
        for (int s = 0; s < std::abs(bestShift); ++s, frame += 2)
            keys << frame << (bestShift < 0 ? " press left\n" : " press right\n");
        keys << frame << " press space\n";
        plan.lastFrame = frame;
        frame += 2;
        place(game, bestTurns, bestShift);
    }
    plan.script = keys.str();
    plan.score = game.score();
    return plan;
}

TEST_F(KludroProgramTest, AScoreThatEntersTheListAsksANameThatIsKeptAndShown) {
    ASSERT_TRUE(made);
    writeFile("VNK.cfg", "fullscreen false\naudio false\n");
    scene::ThemeScreen objects{settings::GameFolder(base::currentDirectory())};
    std::string error;
    ASSERT_TRUE(loadGameTheme("themes/Aurora/Aurora.the", objects, error)) << error;
    const ScoredGame game = planScoredGame(objects.shapes, 12);
    ASSERT_GT(game.score, 0) << "the plan clears no row";
    const int end = game.lastFrame;
    writeFile("name.txt", "10 press return\n" + game.script + std::to_string(end + 20) + " type Ann-7\n" +
                              std::to_string(end + 30) + " press return\n" + std::to_string(end + 40) +
                              " shot list.raw\n" + std::to_string(end + 42) + " end\n");
    const Outcome result = run("themes/Aurora", {{"KLUDRO_SCRIPT", "name.txt"}});
    ASSERT_EQ(result.code, 1) << result.errors;
    EXPECT_EQ(result.errors, "");

    // The file holds the name with the score; the name is offered next time.
    const auto scores = vnk::testing::readBytes("Kludro.scores");
    EXPECT_EQ(std::string(scores.begin(), scores.end()), std::to_string(game.score) + " Aurora\tAnn-7\n");
    const auto settings = vnk::testing::readBytes("Kludro.cfg");
    EXPECT_NE(std::string(settings.begin(), settings.end()).find("name Ann-7\n"), std::string::npos);

    // The list on the screen: every pixel of its text in the font's colour,
    // as the game-over view draws it over the same field, is in the shot.
    game::GameOverView view;
    view.best = {game::ScoreEntry{game.score, "Ann-7"}};
    view.marked = 0;
    view.score = game.score;
    scene::composeScene(objects, scene::PreviewScene{});
    const std::vector<raster::Pixel16> under(objects.frame.pixels(), objects.frame.pixels() + 320 * 240);
    game::drawGameOver(objects, view);
    const raster::Pixel16 ink = objects.theme.record.fontColor;
    objects.frame.writeToFile("expected.raw");
    const auto expected = vnk::testing::readBytes("expected.raw");
    const auto shot = vnk::testing::readBytes("list.raw");
    ASSERT_EQ(shot.size(), expected.size());
    int inked = 0;
    for (int i = 0; i < 320 * 240; ++i) {
        if (objects.frame.pixels()[i] != ink || under[static_cast<std::size_t>(i)] == ink) continue;
        ++inked;
        const auto at = static_cast<std::size_t>(i) * 3;
        ASSERT_TRUE(std::equal(&shot[at], &shot[at] + 3, &expected[at])) << "pixel " << i % 320 << ", " << i / 320;
    }
    EXPECT_GT(inked, 100);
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
    // The background and the information panel are the preview's; the field is the game's own.
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool background = x < 100 && y < 140;
            const bool panel = x >= 229 && x < 299 && y >= 20 && y < 116;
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
