/*
 * Reads a headerless 8-bit RGB picture file of exactly pixelCount * 3 bytes. It reports failure
 * through std::nullopt plus a message in `error` and does not throw. The path is resolved with
 * platform::resolveExisting before opening, and FileCloser lets unique_ptr close the FILE on every
 * return.
 */
#include "tools/common/raw_picture_file.h"

#include "platform/files.h"

#include <cstdio>
#include <memory>

namespace vnk::editor {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::optional<std::vector<unsigned char>> readRawPictureQuietly(const std::string& path,
                                                                std::size_t pixelCount,
                                                                std::string& error) {
    const auto onDisk = platform::resolveExisting(path);
    if (!onDisk || !platform::fileExists(*onDisk)) {
        error = "cannot open " + path + ": no such file";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(onDisk->c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::size_t wanted = pixelCount * 3;
    // One byte more than wanted tells a longer file from an exact one.
    std::vector<unsigned char> bytes(wanted + 1);
    // For a 4-pixel picture wanted is 12 and 13 bytes are asked for: got is 13 for a longer file,
    // 12 for an exact one and less for a short one.
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    if (got != wanted) {
        error = path + " is not a picture of " + std::to_string(pixelCount) + " pixels (" +
                std::to_string(wanted) + " bytes expected" +
                (got > wanted ? ", the file is longer)" : ", found " + std::to_string(got) + ")");
        return std::nullopt;
    }
    // Drops the probe byte so the caller gets exactly three bytes a pixel.
    bytes.resize(wanted);
    return bytes;
}

}  // namespace vnk::editor
