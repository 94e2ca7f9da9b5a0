// The whole preview composition with every layer (background, six blended
// panels, info panel, eight pieces, nine texts with shadow, the conversion for
// the screen) beside floors measured in the same run: one copy of the
// background into the frame and one screen conversion of the frame, the copy
// made each plain way (scripts/bench takes the fastest).
//   RenderPreview (nothing changed) / fastest CopyAndConvertFloor/*        goal: at most 1.3 times
//   RenderPreview/FontColourChanged / fastest CopyAndConvertFloor/*       goal: at most 1.3 times
//   RenderPreview/PictureChanged (every layer drawn afresh)                goal: at most 2 times, as before
#include "base/files.h"
#include "bench/support/copy_ways.h"
#include "bench/support/sample_game_folder.h"
#include "core/raster/frame_buffer.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/theme/theme_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using vnk::raster::Pixel16;

constexpr std::size_t kPixels = 320 * 240;

// A game folder in a fresh temporary folder holding the shipped graphics and
// the sample theme, opened as the editor opens it, for the whole run.
struct OpenedSample {
    OpenedSample() {
        objects = std::make_unique<vnk::scene::ThemeScreen>(vnk::settings::GameFolder(vnk::base::currentDirectory()));
        vnk::base::setCurrentDirectory((folder.path() / "themes" / "Aurora").string());
        const vnk::theme::ThemeLoad load = vnk::theme::loadThemeFile(objects->theme, "Aurora.the");
        if (!objects->loadErrors().empty() || !load.read || !load.pictureErrors.empty() ||
            objects->theme.names.gameWindow.empty()) {
            std::abort();
        }
    }
    vnk::bench::SampleGameFolder folder;
    std::unique_ptr<vnk::scene::ThemeScreen> objects;
};

OpenedSample& sample() {
    static OpenedSample opened;
    return opened;
}

// What changes before each composition: nothing, the font colour (drawn over
// the kept layer), or the transparency (the layer drawn afresh, as after a
// change of a picture).
enum class Change { Nothing, FontColour, Picture };

template <Change change>
void RenderPreview(benchmark::State& state) {
    vnk::scene::ThemeScreen& objects = *sample().objects;
    vnk::theme::Theme& theme = objects.theme;
    const std::uint16_t colour = theme.getFontColor();
    const std::uint16_t level = theme.getWindowTransparency();
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        if (change == Change::FontColour) theme.setFontColor(turn % 2 ? colour ^ 0x0821u : colour);
        if (change == Change::Picture) theme.setWindowTransparency(turn % 2 ? level ^ 1u : level);
        vnk::scene::renderPreview(objects);
        benchmark::DoNotOptimize(objects.frame.surface().pixels.data());
        benchmark::ClobberMemory();
    }
    theme.setFontColor(colour);
    theme.setWindowTransparency(level);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPixels));
}

// The frame buffer's own conversion, so the floor is as fast as converting gets here.
template <void (*Copy)(const Pixel16*, Pixel16*, std::size_t)>
void CopyAndConvertFloor(benchmark::State& state) {
    const std::vector<Pixel16>& background = sample().objects->theme.backgroundPixels();
    vnk::raster::FrameBuffer frame;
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
BENCHMARK(RenderPreview<Change::Nothing>)->Name("RenderPreview");
BENCHMARK(RenderPreview<Change::FontColour>)->Name("RenderPreview/FontColourChanged");
BENCHMARK(RenderPreview<Change::Picture>)->Name("RenderPreview/PictureChanged");

}  // namespace
