#pragma once

#include <optional>
#include <string>

namespace vnk::quorvel {

struct SavedWindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const SavedWindowSize&) const = default;
};

// The size the player last gave the launcher's window, kept in the launcher's
// own settings file (quorvel.cfg in the kit's configuration folder; the game's
// VNK.cfg holds only what the options dialog writes).
std::string windowSizeFile();
std::optional<SavedWindowSize> readWindowSize(const std::string& path = windowSizeFile());
bool writeWindowSize(const SavedWindowSize& size, const std::string& path = windowSizeFile());

}  // namespace vnk::quorvel
