// Reading a background picture and converting the frame for the screen, each
// beside the plainest code that does the same work, measured in the same run:
//   ReadRawImage / ReadFloor          goal: at most 1.5 times
//   PresentConversion / CopyFloor     goal: at most 3 times
#include "editor/preview/frame_buffer.h"
#include "editor/preview/raw_image.h"
#include "platform/console_backend.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vnk::editor::Pixel16;

constexpr std::size_t kPixels = 320 * 240;

// One background-sized file in a fresh temporary folder for the whole run.
const std::string& backgroundFile() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnk-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const std::string file = pattern + "/background.raw";
        std::vector<char> bytes(kPixels * 3);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 9));
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::atexit([] { std::filesystem::remove_all(std::filesystem::path(backgroundFile()).parent_path()); });
        return file;
    }();
    return path;
}

void ReadRawImage(benchmark::State& state) {
    vnk::platform::ConsoleBackend console;  // only a failure would speak
    std::vector<Pixel16> destination(kPixels);
    const std::string& path = backgroundFile();
    for (auto _ : state) {
        if (!vnk::editor::readRawImage(destination.data(), path, kPixels)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels * 3));
}
BENCHMARK(ReadRawImage);

// The floor: one open, one read of the 230400 bytes, a plain conversion loop.
void ReadFloor(benchmark::State& state) {
    std::vector<Pixel16> destination(kPixels);
    std::vector<unsigned char> bytes(kPixels * 3);
    const std::string& path = backgroundFile();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("short");
        ::close(fd);
        for (std::size_t i = 0; i < kPixels; ++i) {
            const unsigned char* p = &bytes[i * 3];
            destination[i] = static_cast<Pixel16>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels * 3));
}
BENCHMARK(ReadFloor);

void PresentConversion(benchmark::State& state) {
    vnk::editor::FrameBuffer frame;  // no window: present only converts
    std::vector<Pixel16> picture(kPixels);
    for (std::size_t i = 0; i < kPixels; ++i) picture[i] = static_cast<Pixel16>(i * 40503u);
    frame.copyRect(picture.data(), 0, 0, 0, 0, 320, 240, 0);
    for (auto _ : state) {
        frame.present();
        benchmark::DoNotOptimize(frame.surface().pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}
BENCHMARK(PresentConversion);

// The floor: a plain copy of as many 32-bit pixels as the surface holds.
void CopyFloor(benchmark::State& state) {
    std::vector<std::uint32_t> from(kPixels, 0xFF123456u), to(kPixels);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        std::copy(from.begin(), from.end(), to.begin());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}
BENCHMARK(CopyFloor);

}  // namespace
