// The small files the game reads and keeps: display options, best scores,
// input scripts.
#include "core/settings/display_options.h"
#include "platform/system/file_io.h"
#include "core/game/high_scores.h"
#include "core/game/input_script.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace vnk::kludro {
namespace {

namespace fs = std::filesystem;

// Returns the file's whole contents so written files can be compared exactly.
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
    // No file gives the defaults; valid values are taken; "TRUE" and "True" read as false, not as
    // the default; "abc" and 100000 fall back to 640 and 480; keys that are missing keep their
    // defaults.
    const Case cases[] = {
        {nullptr, true, 640, 480, true},
        {"fullscreen false\nwin_width 800\nwin_height 600\naudio false\n", false, 800, 600, false},
        {"fullscreen TRUE\nwin_width abc\nwin_height 100000\naudio True\n", false, 640, 480, false},
        {"win_width 1024\n", true, 1024, 480, true},
    };
    for (const Case& c : cases) {
        // Removing the file first keeps one case's file out of the next, and lets the first case
        // read with no file at all.
        fs::remove("VNK.cfg");
        if (c.file) std::ofstream("VNK.cfg") << c.file;
        const DisplayOptions options = readDisplayOptions("VNK.cfg");
        const char* what = c.file ? c.file : "none";
        EXPECT_EQ(options.fullScreen, c.fullScreen) << what;
        EXPECT_EQ(options.width, c.width) << what;
        EXPECT_EQ(options.height, c.height) << what;
        EXPECT_EQ(options.audio, c.audio) << what;
    }
}

TEST(HighScores, TenBestOfEachThemeBestFirst) {
    HighScores scores;
    // Ten scores fill Aurora's list, so each of these adds returns true.
    for (int s : {500, 100, 900, 300, 700, 200, 800, 400, 600, 1000}) EXPECT_TRUE(scores.add("Aurora", s));
    // 50 is below all ten, so it is refused.
    EXPECT_FALSE(scores.add("aurora", 50));  // the same theme in other capitals
    // 650 beats the lowest, 100, and pushes it out.
    EXPECT_TRUE(scores.add("AURORA", 650));
    EXPECT_TRUE(scores.add("Sky", 10));
    EXPECT_EQ(scores.best("Aurora"), (std::vector<int>{1000, 900, 800, 700, 650, 600, 500, 400, 300, 200}));
    EXPECT_EQ(scores.best("sky"), std::vector<int>{10});
    EXPECT_TRUE(scores.best("None").empty());
}

TEST(HighScores, FileRoundTripAndBadLinesLeftOut) {
    vnk::testing::TempFolder folder("vnk kludro");
    // Kept: "300 Sky", "200 Sky" and "100 Two Words", whose name has a space and loses its CR.
    // Dropped: "nonsense", the negative "-5 Sky" and "7", which has no name.
    std::ofstream(HighScores::kFileName) << "300 Sky\nnonsense\n-5 Sky\n100 Two Words\r\n200 Sky\n7\n";
    HighScores scores;
    scores.read(HighScores::kFileName);
    EXPECT_EQ(scores.best("Sky"), (std::vector<int>{300, 200}));
    EXPECT_EQ(scores.best("two words"), std::vector<int>{100});
    scores.add("Sky", 250);
    ASSERT_TRUE(scores.write(HighScores::kFileName));
    // Each line is written with LF, and theme names keep the capitals they had when read.
    EXPECT_EQ(text(HighScores::kFileName), "300 Sky\n250 Sky\n200 Sky\n100 Two Words\n");
    // No ".new" file may be left after a successful write.
    EXPECT_FALSE(fs::exists(std::string(HighScores::kFileName) + ".new"));

    HighScores none;
    // A missing file reads as no scores at all.
    none.read("missing");
    EXPECT_TRUE(none.best("Sky").empty());
}

TEST(HighScores, AFailedWriteLeavesTheOldFileWhole) {
    // A refused rename, as on a full or read-only disk; works for root too.
    vnk::testing::TempFolder folder("vnk kludro");
    std::ofstream("scores") << "300 Sky\n";
    HighScores scores;
    scores.read("scores");
    scores.add("Sky", 900);
    // The rename step is made to fail, so the write stops after the new data exists but before it
    // replaces the file.
    vnk::platform::failWritesAt(vnk::platform::WriteStep::Rename);
    const bool written = scores.write("scores");
    // Failures are switched off again before the checks, so an assertion cannot leave later writes
    // failing.
    vnk::platform::failWritesAt(vnk::platform::WriteStep::None);
    EXPECT_FALSE(written);
    EXPECT_EQ(text("scores"), "300 Sky\n");
}

TEST(InputScript, EventsInFrameOrderAndBadLinesNamed) {
    vnk::testing::TempFolder folder("vnk kludro");
    std::ofstream("ok.txt") << "# a test\n0 press left\n\n1 down space  # held\n3 focus-lost\n4 up space\n"
                               "4 switch-screen\n5 shot out.raw\n9 end\n";
    std::string error;
    const auto events = readInputScript("ok.txt", error);
    ASSERT_TRUE(events) << error;
    using K = ScriptEvent::Kind;
    struct Expected {
        int frame;
        K kind;
    };
    const Expected expected[] = {{0, K::KeyDown}, {1, K::KeyUp},        {1, K::KeyDown}, {3, K::FocusLost},
                                 {4, K::KeyUp},   {4, K::SwitchScreen}, {5, K::Shot},    {9, K::End}};
    ASSERT_EQ(events->size(), std::size(expected));
    for (std::size_t i = 0; i < events->size(); ++i) {
        EXPECT_EQ((*events)[i].frame, expected[i].frame) << i;
        EXPECT_EQ((*events)[i].kind, expected[i].kind) << i;
    }
    EXPECT_EQ((*events)[0].key, GameKey::Left);
    // "space" maps to GameKey::HardDrop.
    EXPECT_EQ((*events)[2].key, GameKey::HardDrop);
    EXPECT_EQ((*events)[6].file, "out.raw");

    // An unknown key, frames going backwards, a frame that is not a number, an unknown word and a
    // shot with no file name: each error starts with the script's name and a colon.
    for (const char* bad : {"0 press nokey\n", "2 end\n1 end\n", "x end\n", "0 jump\n", "0 shot\n"}) {
        std::ofstream("bad.txt") << bad;
        EXPECT_FALSE(readInputScript("bad.txt", error)) << bad;
        EXPECT_EQ(error.rfind("bad.txt:", 0), 0u) << error;
    }
    EXPECT_FALSE(readInputScript("missing.txt", error));
    EXPECT_EQ(error, "cannot read the input script missing.txt");

    int total = 0;
    // 1000 ms does not split evenly into 60 frames, so frame lengths differ from frame to frame
    // but sum to exactly one second.
    for (int f = 0; f < 60; ++f) total += scriptedFrameMs(f);
    EXPECT_EQ(total, 1000);
}

}  // namespace
}  // namespace vnk::kludro
