#pragma once

#include "tests/support/file_bytes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vnk::testing {

// What the test child wrote: its working folder, then each argument, each
// ended by a zero byte.
inline std::vector<std::string> readChildReport(const std::filesystem::path& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const std::uint8_t byte : readBytes(path)) {
        if (byte == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += static_cast<char>(byte);
        }
    }
    return parts;
}

}  // namespace vnk::testing
