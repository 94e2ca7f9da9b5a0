// Reading a background picture and converting the frame for the screen, each
// beside floors measured in the same run. A floor is the plain work that cannot
// be avoided, done every plain way worth trying; scripts/bench sets each figure
// against the fastest of its floors, so a slow floor cannot flatter it.
//   ReadRawImage      / fastest ReadFloor/*          goal: at most 1.2 times
//   PresentConversion / fastest ConversionFloor/*    goal: at most 1 time
#include "bench/support/copy_ways.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"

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

using vnk::raster::Pixel16;
using vnk::raster::Rgb32;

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
    std::vector<Pixel16> destination(kPixels);
    const std::string& path = backgroundFile();
    for (auto _ : state) {
        if (!vnk::raster::readRawImage(destination.data(), path, kPixels)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels * 3));
}
BENCHMARK(ReadRawImage);

// A plain conversion loop, as anyone would first write it.
void convertPlain(const unsigned char* in, Pixel16* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, in += 3) {
        out[i] = static_cast<Pixel16>(((in[0] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[2] >> 3));
    }
}

// The floors: one open, one read of the 230400 bytes into a buffer kept for the
// run, one conversion; by a plain loop, and by the kit's own conversion in case
// that is the faster of the two on this machine.
template <void (*Convert)(const unsigned char*, Pixel16*, std::size_t)>
void ReadFloor(benchmark::State& state) {
    std::vector<Pixel16> destination(kPixels);
    std::vector<unsigned char> bytes(kPixels * 3);
    const std::string& path = backgroundFile();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("short");
        ::close(fd);
        Convert(bytes.data(), destination.data(), kPixels);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPixels * 3));
}
BENCHMARK(ReadFloor<convertPlain>)->Name("ReadFloor/PlainLoop");
BENCHMARK(ReadFloor<vnk::raster::pixelsFromRgb>)->Name("ReadFloor/KitConversion");

void PresentConversion(benchmark::State& state) {
    vnk::raster::FrameBuffer frame;  // no window: present only converts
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

// The floors: as many 32-bit pixels as the surface holds, copied by memcpy, by
// std::copy and by a plain loop (a large library copy may bypass the cache and
// lose to the loop), and the plainest conversion there is: each 16-bit value
// widened to 32 bits, the same reads and writes as the real one.
template <void (*Copy)(const Rgb32*, Rgb32*, std::size_t)>
void ConversionFloor(benchmark::State& state) {
    std::vector<Rgb32> from(kPixels, 0xFF123456u), to(kPixels);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        Copy(from.data(), to.data(), kPixels);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}
BENCHMARK(ConversionFloor<vnk::bench::copyByMemcpy>)->Name("ConversionFloor/Memcpy");
BENCHMARK(ConversionFloor<vnk::bench::copyByStdCopy>)->Name("ConversionFloor/StdCopy");
BENCHMARK(ConversionFloor<vnk::bench::copyByLoop>)->Name("ConversionFloor/Loop");

void ConversionFloorWiden(benchmark::State& state) {
    std::vector<Pixel16> from(kPixels);
    for (std::size_t i = 0; i < kPixels; ++i) from[i] = static_cast<Pixel16>(i * 40503u);
    std::vector<Rgb32> to(kPixels);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        vnk::bench::widen(from.data(), to.data(), kPixels);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPixels));
}
BENCHMARK(ConversionFloorWiden)->Name("ConversionFloor/Widen");

}  // namespace
