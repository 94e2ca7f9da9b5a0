#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vnk::editor {

// A headerless .raw picture (3 bytes a pixel: red, green, blue) read without
// any message box, for programs that report on standard error or not at all.
// The path is resolved without regard to case. Nothing when the file is
// missing, unreadable or not exactly pixelCount pixels; `error` says why.
std::optional<std::vector<unsigned char>> readRawPictureQuietly(const std::string& path,
                                                                std::size_t pixelCount,
                                                                std::string& error);

}  // namespace vnk::editor
