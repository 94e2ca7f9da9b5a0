// Runs a fuzz target once over its seeds and over every input it is given
// (files, or folders of them: a kept corpus, saved crash inputs), so a normal
// build replays them as a test. With --seeds DIR it writes the seeds there,
// one file each, to start a fuzzing corpus.
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void runOne(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--seeds") {
        fs::create_directories(args[1]);
        int n = 0;
        for (const std::string& seed : vnkFuzzSeeds()) {
            std::ofstream out(fs::path(args[1]) / ("seed-" + std::to_string(n++)), std::ios::binary);
            out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
        }
        return 0;
    }
    std::size_t count = 0;
    for (const std::string& seed : vnkFuzzSeeds()) {
        runOne(seed);
        ++count;
    }
    for (const std::string& arg : args) {
        std::vector<fs::path> files;
        if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg)) {
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
        } else if (fs::is_regular_file(arg)) {
            files.push_back(arg);
        }
        for (const fs::path& file : files) {
            std::printf("replaying %s\n", file.c_str());
            std::fflush(stdout);
            runOne(fileBytes(file));
            ++count;
        }
    }
    std::printf("%zu inputs replayed\n", count);
    return 0;
}
