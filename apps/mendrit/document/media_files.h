#pragma once

#include <string>
#include <vector>

namespace vnk::theme {
class Theme;
}

namespace vnk::mendrit {

// Copies a file into a folder under the same name; false when it cannot be
// read or written.
bool copyFileInto(const std::string& sourcePath, const std::string& folder);

// True when `path` names a file that lies in `folder` (both resolved on disk).
bool liesInFolder(const std::string& path, const std::string& folder);

// The media names a save could not store: long names with no file of that
// name in the theme folder (or one too long for the record), in record order.
std::vector<std::string> unstoredMediaNames(const theme::Theme& theme);

}  // namespace vnk::mendrit
