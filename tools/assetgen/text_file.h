#pragma once

#include <string>
#include <vector>

namespace vnk::assetgen {

// Throws std::runtime_error when the file cannot be read.
std::string readTextFile(const std::string& path);
std::vector<std::string> splitLines(const std::string& text);

}  // namespace vnk::assetgen
