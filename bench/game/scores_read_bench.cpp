// Reading a large best-scores file, beside the reading of its bytes and the
// finding of its lines, measured in the same run:
//   ReadScores    goal: under 100 ms (the floor shows what the bytes alone cost)
// The file: 130,000 lines of 13,000 themes, under the reader's 1 MiB limit.
#include "base/file_io.h"
#include "core/game/high_scores.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 130'000;

const std::string& scoresFile() {
    static const std::string path = [] {
        const fs::path folder = fs::temp_directory_path() / ("vnk_scores_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::string text;
        // Ten entries a theme, best first, in short lines: three letters a theme.
        const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
        for (int i = 0; i < kLines; ++i) {
            const int theme = i / 10;
            text += static_cast<char>('9' - i % 10 / 2);
            text += ' ';
            text += digits[theme / 1296];
            text += digits[theme / 36 % 36];
            text += digits[theme % 36];
            text += '\n';
        }
        if (text.size() > vnk::game::HighScores::kFileLimit) std::abort();
        const std::string file = (folder / "Kludro.scores").string();
        if (!vnk::base::replaceFile(file, text)) std::abort();
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("vnk_scores_bench_" + std::to_string(::getpid()))); });
        return file;
    }();
    return path;
}

void ReadScores(benchmark::State& state) {
    const std::string& file = scoresFile();
    for (auto _ : state) {
        vnk::game::HighScores scores;
        std::string why;
        if (!scores.read(file, why)) std::abort();
        benchmark::DoNotOptimize(scores);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The work no reader avoids: the bytes read whole and each line found.
void ReadScoresFloor(benchmark::State& state) {
    const std::string& file = scoresFile();
    for (auto _ : state) {
        const vnk::base::FileContents bytes = vnk::base::readFileBytes(file, vnk::game::HighScores::kFileLimit);
        benchmark::DoNotOptimize(std::count(bytes.bytes.begin(), bytes.bytes.end(), '\n'));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(ReadScoresFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadScores)->Unit(benchmark::kMillisecond);

}  // namespace
