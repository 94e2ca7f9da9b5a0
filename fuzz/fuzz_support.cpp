/*
 * Gives fuzz targets a scratch folder per process, made on first use and removed with its contents
 * at exit. Inputs are written there as whole files, and a failed property check prints a message
 * and aborts.
 */
#include "fuzz/fuzz_support.h"


#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace vnk::fuzz {

namespace {

struct Scratch {
    Scratch() {
        // In memory where the system offers it: every input is written and read
        // as a file, and the writer flushes each to disk.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vnk-fuzz-XXXXXX").string();
        // Without a scratch folder no target can run, so the process stops at once.
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Scratch() {
        // Errors while removing are ignored, since this runs at process end.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& scratchFolder() {
    // A function-local static: made on the first call and destroyed when the process ends.
    static Scratch scratch;
    return scratch.path;
}

std::string writeScratchFile(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path file = std::filesystem::path(scratchFolder()) / relative;
    std::filesystem::create_directories(file.parent_path());
    // trunc replaces any earlier input at the same name with the new bytes entirely.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

std::string writeScratchFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    return writeScratchFile(relative, std::string_view(reinterpret_cast<const char*>(data), size));
}

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace vnk::fuzz
