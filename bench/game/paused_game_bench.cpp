// A paused game rests: the real Kludro.exe started on the sample theme and
// paused for two seconds, beside the same start left at once (its floor, which
// holds all the start-up). Figures are the child's processor time (cpu_ms);
// the pause should add little to the start:
//   PausedGame   goal: at most 1.5 times StartAndLeave
#include "bench/support/child_process.h"
#include "bench/support/sample_game_folder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>

namespace {

using vnk::bench::measureChild;

const vnk::bench::SampleGameFolder& gameFolder() {
    static const vnk::bench::SampleGameFolder folder;
    return folder;
}

// Plays an input script (frames at 60 a second) with no screen and no sound.
void playScript(benchmark::State& state, const char* script) {
    const std::string file = (gameFolder().path() / "script.txt").string();
    std::ofstream(file) << script;
    const std::map<std::string, std::string> env = {
        {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"KLUDRO_SCRIPT", file}};
    // Exit code 1: the player left.
    measureChild(state, {VNK_KLUDRO, (gameFolder().path() / "themes/Aurora").string()}, env, 1);
}

void PausedGame(benchmark::State& state) { playScript(state, "1 press return\n3 press p\n125 end\n"); }
void StartAndLeave(benchmark::State& state) { playScript(state, "1 press return\n5 end\n"); }

BENCHMARK(PausedGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartAndLeave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
