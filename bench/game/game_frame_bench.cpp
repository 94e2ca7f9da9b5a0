// One frame of the game (the live scene composed with the sample theme, its
// pictures unchanged, and converted for the screen) beside floors measured in
// the same run: one copy of a whole frame and one screen conversion, the copy
// made each plain way; and beside the preview of the same theme.
//   GameFrame / fastest GameCopyAndConvertFloor/*    goal: at most 1.3 times
// "Presenting" is the frame's conversion to screen colours, as for the
// preview; the upload to the window is SDL's and not measured.
#include "apps/kludro/game_loop.h"
#include "apps/kludro/game_theme.h"
#include "base/files.h"
#include "bench/support/copy_ways.h"
#include "bench/support/sample_game_folder.h"
#include "core/raster/frame_buffer.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {


constexpr std::int64_t kPixels = 320 * 240;

// The sample theme made in a fresh temporary game folder and loaded as the
// game loads it, with a game half played: 120 blocks in the field, a piece
// falling, its ghost and the next piece.
struct LoadedSample {
    LoadedSample() {
        objects = std::make_unique<vnk::scene::ThemeScreen>(vnk::settings::GameFolder(vnk::base::currentDirectory()));
        std::string error;
        if (!vnk::kludro::loadGameTheme("themes/Aurora/Aurora.the", *objects, error)) std::abort();
        loop = std::make_unique<vnk::kludro::GameLoop>(*objects, "Aurora", 1, "");
        loop->session().start();
        vnk::game::FallingBlocks& game = loop->session().game();
        for (int row = 8; row < vnk::game::FallingBlocks::kRows; ++row) {
            for (int column = 0; column < vnk::game::FallingBlocks::kColumns; ++column) {
                if ((row + column) % 10 != 0) game.setCell(column, row, 1 + (row * 3 + column) % 7);
            }
        }
    }
    vnk::bench::SampleGameFolder folder;
    std::unique_ptr<vnk::scene::ThemeScreen> objects;
    std::unique_ptr<vnk::kludro::GameLoop> loop;
};

LoadedSample& sample() {
    static LoadedSample loaded;
    return loaded;
}

void GameFrame(benchmark::State& state) {
    LoadedSample& s = sample();
    for (auto _ : state) {
        s.loop->compose();
        s.objects->frame.present();
        benchmark::DoNotOptimize(s.objects->frame.surface().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// The editor's preview of the same theme: the composition the game builds on.
void PreviewFloor(benchmark::State& state) {
    LoadedSample& s = sample();
    for (auto _ : state) {
        vnk::scene::renderPreview(*s.objects);
        benchmark::DoNotOptimize(s.objects->frame.surface().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

template <void (*Copy)(const vnk::raster::Pixel16*, vnk::raster::Pixel16*, std::size_t)>
void GameCopyAndConvertFloor(benchmark::State& state) {
    const std::vector<vnk::raster::Pixel16>& background = sample().objects->theme.backgroundPixels();
    vnk::raster::FrameBuffer frame;
    for (auto _ : state) {
        Copy(background.data(), frame.pixels(), static_cast<std::size_t>(kPixels));
        frame.present();
        benchmark::DoNotOptimize(frame.surface().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

BENCHMARK(GameCopyAndConvertFloor<vnk::bench::copyByMemcpy>)->Name("GameCopyAndConvertFloor/Memcpy");
BENCHMARK(GameCopyAndConvertFloor<vnk::bench::copyByStdCopy>)->Name("GameCopyAndConvertFloor/StdCopy");
BENCHMARK(GameCopyAndConvertFloor<vnk::bench::copyByLoop>)->Name("GameCopyAndConvertFloor/Loop");
BENCHMARK(PreviewFloor);
BENCHMARK(GameFrame);

}  // namespace
