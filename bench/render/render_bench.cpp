// The whole preview composition with every layer (background, six blended
// panels, info panel, eight pieces, nine texts with shadow, the conversion for
// the screen) beside floors measured in the same run: one copy of the
// background into the frame and one screen conversion of the frame, the copy
// made each plain way (scripts/bench takes the fastest).
//   RenderPreview / fastest CopyAndConvertFloor/*    goal: at most 2 times
#include "bench/support/copy_ways.h"
#include "bench/support/sample_game_folder.h"
#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/document/theme_workspace.h"
#include "core/raster/frame_buffer.h"
#include "core/scene/preview_renderer.h"
#include "platform/console/console_backend.h"
#include "platform/system/files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using vnk::editor::Pixel16;

constexpr std::size_t kPixels = 320 * 240;

// A game folder in a fresh temporary folder holding the shipped graphics and
// the sample theme, opened as the editor opens it, for the whole run.
struct OpenedSample {
    OpenedSample() {
        objects = std::make_unique<vnk::editor::EditorObjects>();
        vnk::platform::setCurrentDirectory((folder.path() / "themes" / "Aurora").string());
        vnk::editor::openTheme(*objects, "Aurora.the");
        if (console.messageCount() != 0 || objects->theme.names.gameWindow.empty()) std::abort();
    }
    vnk::platform::ConsoleBackend console;
    vnk::bench::SampleGameFolder folder;
    std::unique_ptr<vnk::editor::EditorObjects> objects;
};

OpenedSample& sample() {
    static OpenedSample opened;
    return opened;
}

void RenderPreview(benchmark::State& state) {
    vnk::editor::EditorObjects& objects = *sample().objects;
    for (auto _ : state) {
        vnk::editor::renderPreview(objects);
        benchmark::DoNotOptimize(objects.frame.surface().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPixels));
}

// The frame buffer's own conversion, so the floor is as fast as converting gets here.
template <void (*Copy)(const Pixel16*, Pixel16*, std::size_t)>
void CopyAndConvertFloor(benchmark::State& state) {
    const std::vector<Pixel16>& background = sample().objects->theme.backgroundPixels;
    vnk::editor::FrameBuffer frame;  // no window: present only converts
    for (auto _ : state) {
        Copy(background.data(), frame.pixels(), kPixels);
        frame.present();
        benchmark::DoNotOptimize(frame.surface().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPixels));
}

BENCHMARK(CopyAndConvertFloor<vnk::bench::copyByMemcpy>)->Name("CopyAndConvertFloor/Memcpy");
BENCHMARK(CopyAndConvertFloor<vnk::bench::copyByStdCopy>)->Name("CopyAndConvertFloor/StdCopy");
BENCHMARK(CopyAndConvertFloor<vnk::bench::copyByLoop>)->Name("CopyAndConvertFloor/Loop");
BENCHMARK(RenderPreview);

}  // namespace
