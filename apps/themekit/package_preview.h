#pragma once

#include <optional>
#include <string>

namespace vnk::themekit {

// The largest preview picture read from a package; a bigger one is refused
// unread, so no package can make the reader fill memory.
inline constexpr std::size_t kLargestPackagePreview = 16u * 1024 * 1024;

// Whether the file starts as a zip archive does.
bool looksLikeZip(const std::string& path);

// The bytes of the theme package's preview.png (an entry at the archive's top,
// its name in any capitals); nothing, with the reason in `error`, when the
// file is no readable zip archive or holds no such picture.
std::optional<std::string> packagePreview(const std::string& path, std::string& error);

}  // namespace vnk::themekit
