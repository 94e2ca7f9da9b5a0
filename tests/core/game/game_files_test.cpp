// The small files the game reads and keeps: display options, best scores,
// input scripts.
#include "base/file_io.h"
#include "core/game/controls.h"
#include "core/game/falling_blocks.h"
#include "core/game/game_settings.h"
#include "core/game/high_scores.h"
#include "core/game/input_script.h"
#include "core/settings/display_options.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace vnk::game {
namespace {

namespace fs = std::filesystem;

std::string text(const char* path) {
    const auto bytes = vnk::testing::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(DisplayOptions, FromTheOptionsFileWithDefaults) {
    vnk::testing::TempFolder folder("vnk kludro");
    struct Case {
        const char* file;
        bool fullScreen;
        int width, height;
        bool audio;
    };
    const Case cases[] = {
        {nullptr, true, 640, 480, true},
        {"fullscreen false\nwin_width 800\nwin_height 600\naudio false\n", false, 800, 600, false},
        {"fullscreen TRUE\nwin_width abc\nwin_height 100000\naudio True\n", false, 640, 480, false},
        {"win_width 1024\n", true, 1024, 480, true},
    };
    for (const Case& c : cases) {
        fs::remove("VNK.cfg");
        if (c.file) std::ofstream("VNK.cfg") << c.file;
        const settings::DisplayOptions options = settings::readDisplayOptions("VNK.cfg");
        const char* what = c.file ? c.file : "none";
        EXPECT_EQ(options.fullScreen, c.fullScreen) << what;
        EXPECT_EQ(options.width, c.width) << what;
        EXPECT_EQ(options.height, c.height) << what;
        EXPECT_EQ(options.audio, c.audio) << what;
    }
}

std::vector<std::int64_t> scoresOf(const std::vector<ScoreEntry>& entries) {
    std::vector<std::int64_t> scores;
    for (const ScoreEntry& e : entries) scores.push_back(e.score);
    return scores;
}

TEST(HighScores, TenBestOfEachThemeBestFirstWithoutGamesOfNoPoints) {
    HighScores scores;
    for (int s : {500, 100, 900, 300, 700, 200, 800, 400, 600, 1000}) EXPECT_TRUE(scores.add("Aurora", s));
    EXPECT_FALSE(scores.add("aurora", 50));  // the same theme in other capitals
    EXPECT_EQ(scores.add("AURORA", 650, "Ann"), 4u);
    EXPECT_EQ(scores.add("Aurora", 650, "Bo"), 5u);  // after the older equal score
    EXPECT_EQ(scores.add("Sky", 10), 0u);
    EXPECT_FALSE(scores.add("Sky", 0));  // a game of no points is not listed
    EXPECT_FALSE(scores.placeOf("Other", 0));
    EXPECT_EQ(scoresOf(scores.best("Aurora")),
              (std::vector<std::int64_t>{1000, 900, 800, 700, 650, 650, 600, 500, 400, 300}));
    EXPECT_EQ(scores.best("Aurora")[4].name, "Ann");
    EXPECT_EQ(scores.best("Aurora")[5].name, "Bo");
    EXPECT_EQ(scoresOf(scores.best("sky")), std::vector<std::int64_t>{10});
    EXPECT_TRUE(scores.best("None").empty());
    EXPECT_EQ(scores.add("Sky", 5'000'000'000), 0u);  // past 32 bits
}

TEST(HighScores, FileRoundTripWithNamesAndOlderLinesWithout) {
    vnk::testing::TempFolder folder("vnk kludro");
    std::ofstream(HighScores::kFileName) << "300 Sky\tAnn-Li 2\n0 Sky\n100 Two Words\r\n\n200 Sky\n"
                                            "2147483647 Old\n";
    HighScores scores;
    std::string why;
    ASSERT_TRUE(scores.read(HighScores::kFileName, why)) << why;
    EXPECT_EQ(scoresOf(scores.best("Sky")), (std::vector<std::int64_t>{300, 200}));
    EXPECT_EQ(scores.best("Sky")[0].name, "Ann-Li 2");
    EXPECT_EQ(scoresOf(scores.best("two words")), std::vector<std::int64_t>{100});
    EXPECT_EQ(scoresOf(scores.best("old")), std::vector<std::int64_t>{FallingBlocks::kMaxScore});
    scores.add("Sky", 250, "Bo");
    ASSERT_TRUE(scores.write(HighScores::kFileName));
    EXPECT_EQ(text(HighScores::kFileName), "300 Sky\tAnn-Li 2\n250 Sky\tBo\n200 Sky\n100 Two Words\n99999999 Old\n");
    EXPECT_FALSE(fs::exists(std::string(HighScores::kFileName) + ".new"));

    HighScores none;
    EXPECT_TRUE(none.read("missing", why));
    EXPECT_TRUE(none.best("Sky").empty());
}

TEST(HighScores, AFileThatCannotBeReadWholeReadsAsNothingAndSaysWhy) {
    vnk::testing::TempFolder folder("vnk kludro");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string why;
    };
    const Case cases[] = {
        {"over 1 MiB", [] { std::ofstream("scores") << std::string(HighScores::kFileLimit, '1') << " Sky\n"; },
         "scores is larger than 1 MiB"},
        {"a line that is not a score's", [] { std::ofstream("scores") << "300 Sky\nnonsense\n"; },
         "scores:2: not a score line"},
        {"a negative score", [] { std::ofstream("scores") << "-2147134696 Sky\n"; }, "scores:1: not a score line"},
        {"an escape never written", [] { std::ofstream("scores") << "5 Sky\tA\\q\t\t\n"; },
         "scores:1: not a score line"},
        {"three fields", [] { std::ofstream("scores") << "5 Sky\ta\tb\n"; }, "scores:1: not a score line"},
        {"a date of another shape", [] { std::ofstream("scores") << "5 Sky\t\t1\t31.05.2024\n"; },
         "scores:1: not a score line"},
        {"a bad name", [] { std::ofstream("scores") << "5 Sky\tname_with_underscore\n"; },
         "scores:1: not a score line"},
        {"a folder", [] { fs::create_directory("scores"); }, "scores is not a file"},
    };
    for (const Case& c : cases) {
        fs::remove_all("scores");
        c.make();
        HighScores scores;
        scores.add("Sky", 5);
        std::string why;
        EXPECT_FALSE(scores.read("scores", why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_TRUE(scores.best("Sky").empty()) << c.what;
    }
}

TEST(HighScores, NamesOfAnyBytesReadBackAsWrittenBesideLinesWrittenBefore) {
    vnk::testing::TempFolder folder("vnk kludro");
    // Lines of the kind written before lines and dates stay as they were.
    const std::string before = "300 Sky\tAnn-Li 2\n200 Back\\slash\n";
    std::ofstream(HighScores::kFileName) << before;
    struct Case {
        std::string theme, name;
    };
    const Case cases[] = {
        {"Tab\tin it", "a\tb"},
        {"Two\nlines\r\n", "line\nbreak"},
        {"Back\\slash\\t", "\\x41"},
        {std::string("Bytes \x01\x7f\xe9", 9), std::string("\0\x1b", 2)},
        {"sky", "  "},  // the other theme's list, in other capitals
    };
    for (const Case& c : cases) {
        const HighScores::Recorded r = HighScores::record(HighScores::kFileName, c.theme, {700, c.name, 12, "2024-05-31"});
        EXPECT_TRUE(r.saved) << r.why;
    }
    HighScores scores;
    std::string why;
    ASSERT_TRUE(scores.read(HighScores::kFileName, why)) << why;
    for (const Case& c : cases) {
        const std::vector<ScoreEntry> best = scores.best(c.theme);
        ASSERT_FALSE(best.empty()) << c.theme;
        EXPECT_EQ(best[0].name, c.name) << c.theme;
        EXPECT_EQ(best[0].lines, 12);
        EXPECT_EQ(best[0].date, "2024-05-31");
    }
    EXPECT_EQ(scores.themes().size(), std::size(cases) + 1);  // each its own list, Sky's shared
    EXPECT_EQ(scores.best("Sky")[1].name, "Ann-Li 2");
    const std::string file = text(HighScores::kFileName);
    EXPECT_EQ(file.substr(0, file.find('\n') + 1), "700 Sky\t  \t12\t2024-05-31\n");
    EXPECT_NE(file.find("300 Sky\tAnn-Li 2\n200 Back\\slash\n"), std::string::npos);
    EXPECT_NE(file.find("700 Two\\nlines\\r\\n\tline\\nbreak\t12\t2024-05-31\n"), std::string::npos);
}

TEST(HighScores, TwoGamesEndingTogetherKeepBothScores) {
    vnk::testing::TempFolder folder("vnk kludro");
    std::ofstream(HighScores::kFileName) << "5 Old\n";
    // Each writer reads, adds and replaces the file ten times over, at once.
    const auto games = [](const std::string& theme) {
        for (int i = 1; i <= 10; ++i) {
            const HighScores::Recorded r = HighScores::record(HighScores::kFileName, theme, {i * 100, "Ann", i, ""});
            EXPECT_TRUE(r.saved) << r.why;
        }
    };
    std::thread first(games, "Aurora");
    std::thread second(games, "Sky\tNight");
    first.join();
    second.join();
    HighScores scores;
    std::string why;
    ASSERT_TRUE(scores.read(HighScores::kFileName, why)) << why;
    EXPECT_EQ(scores.best("Aurora").size(), 10u);
    EXPECT_EQ(scores.best("Sky\tNight").size(), 10u);
    EXPECT_EQ(scores.best("Old").size(), 1u);
}

TEST(HighScores, AFileThatCannotBeReadWholeIsNeverReplacedByARecord) {
    vnk::testing::TempFolder folder("vnk kludro");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a damaged line", [] { std::ofstream("scores") << "500 Sky\n12 Sky\tbad\\q\t\t\n"; }},
        {"over 1 MiB", [] { std::ofstream("scores") << std::string(HighScores::kFileLimit, '1') << " Sky\n"; }},
        {"a folder", [] { fs::create_directories("scores/inside"); }},
    };
    for (const Case& c : cases) {
        fs::remove_all("scores");
        c.make();
        const std::string before = fs::is_directory("scores") ? "" : text("scores");
        const HighScores::Recorded r = HighScores::record("scores", "Sky", {900, "Ann", 3, ""});
        EXPECT_FALSE(r.saved) << c.what;
        EXPECT_FALSE(r.why.empty()) << c.what;
        if (before.empty()) {
            EXPECT_TRUE(fs::is_directory("scores/inside")) << c.what;
        } else {
            EXPECT_TRUE(text("scores") == before) << c.what;
        }
    }
}

TEST(HighScores, AFailedWriteLeavesTheOldFileWhole) {
    // A refused rename, as on a full or read-only disk; works for root too.
    vnk::testing::TempFolder folder("vnk kludro");
    std::ofstream("scores") << "300 Sky\n";
    HighScores scores;
    std::string why;
    ASSERT_TRUE(scores.read("scores", why));
    scores.add("Sky", 900);
    vnk::base::failWritesAt(vnk::base::WriteStep::Rename);
    const bool written = scores.write("scores");
    vnk::base::failWritesAt(vnk::base::WriteStep::None);
    EXPECT_FALSE(written);
    EXPECT_EQ(text("scores"), "300 Sky\n");
}

TEST(GameSettings, StartLevelAndNameKeptAcrossReads) {
    vnk::testing::TempFolder folder("vnk kludro");
    EXPECT_EQ(readGameSettings(GameSettings::kFileName).startLevel, 1);
    GameSettings written;
    written.startLevel = 5;
    written.name = "Ann";
    ASSERT_TRUE(writeGameSettings(GameSettings::kFileName, written));
    const GameSettings read = readGameSettings(GameSettings::kFileName);
    EXPECT_EQ(read.startLevel, 5);
    EXPECT_EQ(read.name, "Ann");
    for (const char* bad : {"start_level 16\nname a_b\n", "start_level 0\n", "start_level 3x\n"}) {
        std::ofstream(GameSettings::kFileName) << bad;
        EXPECT_EQ(readGameSettings(GameSettings::kFileName).startLevel, 1) << bad;
        EXPECT_EQ(readGameSettings(GameSettings::kFileName).name, "") << bad;
    }
}

TEST(GameSettings, ControlsKeptWithTodaysAsDefaultsAndRefusedWhenTheyClash) {
    vnk::testing::TempFolder folder("vnk kludro");
    GameSettings settings;
    settings.controls.keys[*actionIndex(GameKey::Hold)] = {"Left Shift", ""};
    settings.controls.keys[*actionIndex(GameKey::RotateCounter)] = {"Keypad 0", "Z"};
    settings.controls.repeatDelayMs = 120;
    settings.controls.hold = true;
    ASSERT_TRUE(writeGameSettings(GameSettings::kFileName, settings));
    const GameSettings read = readGameSettings(GameSettings::kFileName);
    EXPECT_EQ(read.notice, "");
    EXPECT_EQ(read.controls.actionOf("shift"), GameKey::Hold);  // one name for both sides
    EXPECT_EQ(read.controls.actionOf("Keypad 0"), GameKey::RotateCounter);
    EXPECT_EQ(read.controls.actionOf("Ctrl"), std::nullopt);
    EXPECT_EQ(read.controls.actionOf("X"), GameKey::Rotate);  // untouched: today's keys
    EXPECT_EQ(read.controls.repeatDelayMs, 120);
    EXPECT_TRUE(read.controls.hold);

    const auto known = [](std::string_view name) { return name != "Nokey"; };
    struct Case {
        const char* file;
        const char* notice;  // after the file's name; the default keys stand
    };
    const Case cases[] = {
        {"key_hold Space\n", "Space is on Hard drop and Hold"},
        {"key_pause Return\n", "Return is the game's own key"},
        {"key_left Nokey\n", "no key is named \"Nokey\""},
        {"repeat_delay 5\n", "the repeat delay is out of bounds"},
        {"soft_drop_interval 9999\n", "a repeat interval is out of bounds"},
    };
    for (const Case& c : cases) {
        std::ofstream(GameSettings::kFileName) << "start_level 4\n" << c.file;
        const GameSettings bad = readGameSettings(GameSettings::kFileName, known);
        EXPECT_EQ(bad.notice, std::string(GameSettings::kFileName) + ": " + c.notice + "; the default keys are used");
        EXPECT_TRUE(bad.controls == Controls()) << c.file;
        EXPECT_EQ(bad.startLevel, 4) << c.file;  // the rest of the file still counts
    }
}

TEST(InputScript, EventsInFrameOrderAndBadLinesNamed) {
    vnk::testing::TempFolder folder("vnk kludro");
    std::ofstream("ok.txt") << "# a test\n0 press left\n0 press z\n\n1 down space  # held\n3 focus-lost\n4 up space\n"
                               "4 switch-screen\n5 shot out.raw\n6 type Ann Li \n9 end\n";
    // The keyboard's names, as the front end knows them.
    const auto known = [](std::string_view name) {
        for (const char* key : {"left", "z", "space", "keypad 4"}) {
            if (name == key) return true;
        }
        return false;
    };
    std::string error;
    const auto events = readInputScript("ok.txt", error, known);
    ASSERT_TRUE(events) << error;
    using K = ScriptEvent::Kind;
    struct Expected {
        int frame;
        K kind;
    };
    // A press followed by another event on its frame: both taken.
    const Expected expected[] = {{0, K::KeyDown}, {0, K::KeyDown},   {1, K::KeyUp}, {1, K::KeyUp},
                                 {1, K::KeyDown}, {3, K::FocusLost}, {4, K::KeyUp}, {4, K::SwitchScreen},
                                 {5, K::Shot},    {6, K::Type},      {9, K::End}};
    ASSERT_EQ(events->size(), std::size(expected));
    for (std::size_t i = 0; i < events->size(); ++i) {
        EXPECT_EQ((*events)[i].frame, expected[i].frame) << i;
        EXPECT_EQ((*events)[i].kind, expected[i].kind) << i;
    }
    EXPECT_EQ((*events)[0].key, "left");
    EXPECT_EQ((*events)[1].key, "z");
    EXPECT_EQ((*events)[4].key, "space");
    EXPECT_EQ((*events)[8].file, "out.raw");
    EXPECT_EQ((*events)[9].file, "Ann Li");

    std::ofstream("keypad.txt") << "0 repeat keypad-4\n";
    const auto keypad = readInputScript("keypad.txt", error, known);
    ASSERT_TRUE(keypad) << error;
    EXPECT_EQ(keypad->front().key, "keypad 4");
    EXPECT_EQ(keypad->front().kind, K::KeyRepeat);

    for (const char* bad : {"0 press nokey\n", "0 press\n", "2 end\n1 end\n", "x end\n", "0 jump\n", "0 shot\n"}) {
        std::ofstream("bad.txt") << bad;
        EXPECT_FALSE(readInputScript("bad.txt", error, known)) << bad;
        EXPECT_EQ(error.rfind("bad.txt:", 0), 0u) << error;
    }
    EXPECT_FALSE(readInputScript("missing.txt", error, known));
    EXPECT_EQ(error, "cannot read the input script missing.txt");

    int total = 0;
    for (int f = 0; f < 60; ++f) total += scriptedFrameMs(f);
    EXPECT_EQ(total, 1000);
}

}  // namespace
}  // namespace vnk::game
