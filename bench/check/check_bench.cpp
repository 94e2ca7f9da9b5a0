// Checking the sample theme as every command checks it (its files read, its
// pictures measured, its music and sounds judged by the judge program in one
// run) beside the floor measured in the same run: reading the same files and
// starting the judge program once, which opens the game's player and ends.
//   CheckSampleTheme / ReadFilesAndStartJudgeFloor        goal: at most 1.5 times
#include "base/file_io.h"
#include "bench/support/sample_game_folder.h"
#include "core/theme/theme_check.h"
#include "platform/image_io/qt_picture_codec.h"
#include "platform/media_helper/helper_media_judge.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace {

vnk::bench::SampleGameFolder& sample() {
    static vnk::bench::SampleGameFolder folder;
    return folder;
}

std::string themeFolder() { return (sample().path() / "themes" / "Aurora").string(); }

void CheckSampleTheme(benchmark::State& state) {
    vnk::media_helper::HelperMediaJudge judge(vnk::media_helper::HelperMediaJudge::besideThisProgram());
    vnk::image_io::QtPictureCodec codec;
    vnk::theme::ThemeChecker checker(judge, codec);
    const std::string theme = themeFolder();
    for (auto _ : state) {
        const vnk::theme::ThemeCheck check = checker.check(theme);
        if (!check.findings.empty()) std::abort();
        benchmark::DoNotOptimize(check);
    }
}

void ReadFilesAndStartJudgeFloor(benchmark::State& state) {
    const std::string judge = vnk::media_helper::HelperMediaJudge::besideThisProgram();
    const std::string parent = std::to_string(::getpid());
    char* argv[] = {const_cast<char*>(judge.c_str()), const_cast<char*>(parent.c_str()), nullptr};
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(themeFolder())) files.push_back(entry.path());
    for (auto _ : state) {
        for (const std::string& file : files) {
            const vnk::base::FileContents contents = vnk::base::readFileBytes(file, 64u << 20);
            benchmark::DoNotOptimize(contents.bytes.data());
        }
        // Nothing to judge: it opens the player, finds its input ended and ends.
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        if (::posix_spawn(&pid, judge.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
        ::posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    }
}

BENCHMARK(CheckSampleTheme)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadFilesAndStartJudgeFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
