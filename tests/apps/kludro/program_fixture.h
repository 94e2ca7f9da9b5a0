#pragma once

// The real Kludro.exe, without a screen or a sound device: SDL's dummy video
// driver, and its disk audio driver writing what would be heard to a file.
// Every run is scripted to end by itself, and a stuck one is killed.
#include "core/game/falling_blocks.h"
#include "core/game/game_session.h"
#include "core/game/input_script.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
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

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string errors;     // standard error
    std::string output;     // standard output
    double cpuSeconds = 0;  // the process's own, user and system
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
        const std::string output = folder.path() + "/stdout.txt";
        vnk::testing::ProgramStart start;
        start.args = {"Kludro.exe", theme};
        start.program = std::string(VNK_GAME_DIR) + "/Kludro.exe";
        start.env = env;
        start.outputFile = errors;
        start.outputToo = false;
        start.standardOutputFile = output;
        const vnk::testing::ProgramRun ran = vnk::testing::runProgram(start);
        Outcome result;
        if (ran.killed) return result;
        result.code = ran.code;
        result.cpuSeconds = ran.cpuSeconds;
        peakMegabytes = ran.peakKilobytes / 1024;
        // SDL's disk audio driver announces itself on every run; that is not the game speaking.
        std::ifstream lines(errors);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("CRITICAL: ", 0) != 0) result.errors += line + "\n";
        }
        const auto out = vnk::testing::readBytes(output);
        result.output.assign(out.begin(), out.end());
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

// The field's pixels of a shot.
inline std::vector<std::uint8_t> fieldOf(const std::string& shot) {
    const auto bytes = vnk::testing::readBytes(shot);
    std::vector<std::uint8_t> field;
    for (int y = 20; y < 220 && bytes.size() == 320u * 240 * 3; ++y) {
        const auto row = bytes.begin() + (y * 320 + 110) * 3;
        field.insert(field.end(), row, row + 100 * 3);
    }
    return field;
}

// Keys for the scripted game (seed 1, level 1) found on the rules
// themselves: each piece tries every turn and column and takes the place that
// clears rows or leaves the stack flattest, until rows have been cleared;
// then plain drops until the stack tops out. Each key is pressed for one
// frame, one every other frame, so no key repeats and no piece falls a row
// on its own before it is dropped; after a drop that clears rows the next
// key waits out the rows' flash.
struct ScoredGame {
    std::string script;
    int lastFrame = 0;  // the drop that ends the game
    std::int64_t score = 0;
    int lines = 0;
    std::vector<int> clearingDrops;  // the frames of drops that cleared rows
    game::GameSummary summary;       // as the game's end shows it
};

inline constexpr int kFlashFrames = game::GameSession::kClearFlashMs * 60 / 1000;

inline ScoredGame planScoredGame(const theme::PieceShapeSet& shapes, int firstFrame) {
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
        const game::LockResult result = place(game, bestTurns, bestShift);
        ++plan.summary.pieces;
        if (result.rows > 0) {
            ++plan.summary.linesAtOnce[static_cast<std::size_t>(result.rows - 1)];
            plan.clearingDrops.push_back(frame);
            frame += kFlashFrames;
        }
        frame += 2;
    }
    plan.script = keys.str();
    plan.score = game.score();
    plan.lines = game.lines();
    return plan;
}

// The play time of a game started at frame `first` and ended at frame `last`.
inline std::int64_t scriptedPlayMs(int first, int last) {
    std::int64_t ms = 0;
    for (int f = first; f < last; ++f) ms += game::scriptedFrameMs(f);
    return ms;
}

}  // namespace vnk::kludro
