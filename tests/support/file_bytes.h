#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace vnk::testing {

// Writes the bytes as the whole file, making its folders.
inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A .raw picture of one colour: `pixels` times red, green, blue.
inline void writeRaw(const std::filesystem::path& path, std::size_t pixels, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) bytes.insert(bytes.end(), {r, g, b});
    writeBytes(path, bytes);
}

}  // namespace vnk::testing
