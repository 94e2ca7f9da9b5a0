// The whole preview composition with every layer (background, six blended
// panels, info panel, eight pieces, nine texts with shadow, the conversion for
// the screen) beside floors measured in the same run: one copy of the
// background into the frame and one screen conversion of the frame, the copy
// made each plain way (scripts/bench takes the fastest).
//   RenderPreview / fastest CopyAndConvertFloor/*    goal: at most 2 times
#include "bench/support/copy_ways.h"
#include "editor/document/editor_objects.h"
#include "editor/document/theme_workspace.h"
#include "editor/preview/frame_buffer.h"
#include "editor/preview/preview_renderer.h"
#include "platform/console_backend.h"
#include "platform/files.h"
#include "tools/samplegen/sample_theme.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vnk::editor::Pixel16;

constexpr std::size_t kPixels = 320 * 240;

// A game folder in a fresh temporary folder holding the shipped graphics and
// the sample theme, opened as the editor opens it, for the whole run.
struct OpenedSample {
    OpenedSample() {
        std::string pattern = (fs::temp_directory_path() / "vnk-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        fs::create_directories(folder / "graphics");
        for (const char* name : {"font.raw", "gameinfo.raw"}) {
            fs::copy_file(fs::path(VNK_GAME_DIR) / "graphics" / name, folder / "graphics" / name);
        }
        if (!vnk::samplegen::makeSampleTheme(folder.string(), "Aurora", VNK_SOURCE_DIR "/assets/sample/aurora_tune.txt",
                                                 stderr)) {
            std::abort();
        }
        vnk::platform::setCurrentDirectory(folder.string());
        objects = std::make_unique<vnk::editor::EditorObjects>();
        vnk::platform::setCurrentDirectory((folder / "themes" / "Aurora").string());
        vnk::editor::openTheme(*objects, "Aurora.the");
        if (console.messageCount() != 0 || objects->theme.names.gameWindow.empty()) std::abort();
    }
    ~OpenedSample() {
        objects.reset();
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(folder, ignored);
    }

    vnk::platform::ConsoleBackend console;
    fs::path folder;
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
