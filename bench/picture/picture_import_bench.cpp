// Importing a 24-megapixel photo as a theme's background, each way a whole
// process from start to end as a person runs it, beside other tools doing the
// same in the same run:
//   PictureImport/JpegScale  goal: no longer than ImageMagick with its size hint
//   PictureImport/JpegCrop        and than Pillow with draft; peak under 64 MB
//   PictureImport/PngScale   goal: no longer than ImageMagick
// Each figure is wall time (manual time: from fork to the child's end). The
// counters are the child's: peak_MB its largest resident set, cpu_ms its
// processor time (user and system); the benchmark's own cpu time is the
// waiting parent's and means nothing here.
#include "bench/support/child_process.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vnk::bench::Child;
using vnk::bench::exitedWith;
using vnk::bench::measureChild;
using vnk::bench::runChild;
using vnk::bench::skipChild;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

const fs::path& folder() {
    static const fs::path path = [] {
        const fs::path made = fs::temp_directory_path() / ("vnk_picture_bench_" + std::to_string(::getpid()));
        fs::create_directories(made);
        std::atexit([] { fs::remove_all(folder()); });
        return made;
    }();
    return path;
}

// Photo-like: broad soft gradients, a few large soft shapes, and grain, so
// that the JPEG is as large as a camera's at quality 90 and the PNG as hard
// to pack as a photo's.
QImage photo() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 28) - 8;
            const int dx = x - 2000, dy = y - 1800;
            const int sun = std::max(0, 255 - static_cast<int>((dx * dx + dy * dy) / 9000));
            const int r = 40 + x * 150 / kWidth + sun / 3 + grain;
            const int g = 60 + y * 120 / kHeight + ((x / 700 + y / 500) % 2) * 25 + grain;
            const int b = 200 - y * 150 / kHeight + sun / 4 + grain;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

struct Inputs {
    std::string jpeg;
    std::string png;
};

const Inputs& inputs() {
    static const Inputs made = [] {
        Inputs in{(folder() / "photo.jpg").string(), (folder() / "photo.png").string()};
        const QImage image = photo();
        if (!image.save(QString::fromStdString(in.jpeg), "JPEG", 90)) std::abort();
        if (!image.save(QString::fromStdString(in.png), "PNG")) std::abort();
        return in;
    }();
    return made;
}

std::string output(const char* name) { return (folder() / name).string(); }

bool exitedWell(const Child& child) { return exitedWith(child, 0); }

// The Debian packages' tools (scripts/deps bench), or empty.
std::string imageMagick() {
    for (const char* path : {"/usr/bin/magick", "/usr/bin/convert"}) {
        if (::access(path, X_OK) == 0) return path;
    }
    return {};
}

const std::string& pillowPython() {
    static const std::string python = [] {
        const std::string path = "/usr/bin/python3";
        if (::access(path.c_str(), X_OK) != 0) return std::string();
        return exitedWell(runChild({path, "-c", "import PIL.Image"})) ? path : std::string();
    }();
    return python;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) { measureChild(state, args); }

void skip(benchmark::State& state, const char* why) { skipChild(state, why); }

void PictureImport(benchmark::State& state, bool png, const char* fit) {
    const Inputs& in = inputs();
    measure(state, {VNK_THEMEKIT, "import", png ? in.png : in.jpeg, output("ours.raw"), "--as", "background", "--fit",
                    fit});
}

// Decoded at 1/2, 1/4 or 1/8 no smaller than 640 x 480, then made 320 x 240.
void ImageMagickJpegSizeHint(benchmark::State& state) {
    const std::string tool = imageMagick();
    if (tool.empty()) return skip(state, "ImageMagick is not installed (scripts/deps bench)");
    measure(state, {tool, "-define", "jpeg:size=640x480", inputs().jpeg, "-resize", "320x240!", "-depth", "8",
                    "rgb:" + output("magick.rgb")});
}

void ImageMagickPng(benchmark::State& state) {
    const std::string tool = imageMagick();
    if (tool.empty()) return skip(state, "ImageMagick is not installed (scripts/deps bench)");
    measure(state, {tool, inputs().png, "-resize", "320x240!", "-depth", "8", "rgb:" + output("magick.rgb")});
}

void PillowJpegDraft(benchmark::State& state) {
    const std::string& python = pillowPython();
    if (python.empty()) return skip(state, "Pillow is not installed (scripts/deps bench)");
    const std::string script = "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                               "im.draft('RGB', (640, 480))\nim = im.convert('RGB').resize((320, 240))\n"
                               "open(sys.argv[2], 'wb').write(im.tobytes())\n";
    measure(state, {python, "-c", script, inputs().jpeg, output("pillow.rgb")});
}

BENCHMARK_CAPTURE(PictureImport, JpegScale, false, "scale")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PictureImport, JpegCrop, false, "crop")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PictureImport, PngScale, true, "scale")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ImageMagickJpegSizeHint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PillowJpegDraft)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ImageMagickPng)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
