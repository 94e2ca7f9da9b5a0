/*
 * Keeps the launcher window's size as two keys in its own config file. readWindowSize and
 * writeWindowSize both take a path that defaults to windowSizeFile. Both treat an empty path (no
 * configuration folder) as nothing to read or as a failed write.
 */
#include "apps/quorvel/window_size_store.h"

#include "base/files.h"
#include "base/number_text.h"
#include "core/settings/config_file.h"
#include "core/settings/user_folders.h"

namespace vnk::quorvel {

namespace {
constexpr const char* kWidthKey = "window_width";
constexpr const char* kHeightKey = "window_height";
// Past any screen: a larger number is not a size the player gave.
constexpr unsigned kLargest = 100000;
}  // namespace

std::string windowSizeFile() {
    const std::string folder = settings::kitConfigFolder();
    return folder.empty() ? std::string() : base::joinPath(folder, "quorvel.cfg");
}

std::optional<SavedWindowSize> readWindowSize(const std::string& path) {
    if (path.empty()) return std::nullopt;
    settings::ConfigFile file;
    file.read(path, false);
    const unsigned width = base::leadingUnsigned(file.get(kWidthKey));
    const unsigned height = base::leadingUnsigned(file.get(kHeightKey));
    // Both values must lie in 1..kLargest. For example, 0 or 250000 in either key gives no saved
    // size at all.
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return SavedWindowSize{static_cast<int>(width), static_cast<int>(height)};
}

bool writeWindowSize(const SavedWindowSize& size, const std::string& path) {
    // The configuration folder may not exist yet, so it is created before the write.
    if (path.empty() || !settings::makeFolders(base::parentFolder(path))) return false;
    settings::ConfigFile file;
    file.set(kWidthKey, std::to_string(size.width));
    file.set(kHeightKey, std::to_string(size.height));
    return file.write(path);
}

}  // namespace vnk::quorvel
