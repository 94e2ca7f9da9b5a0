/*
 * Reads a whole text file through base::readFileBytes, capped at kTextFileLimit, and throws
 * std::runtime_error for an unreadable or over-long file; splitLines then cuts such text into
 * lines.
 */
#include "tools/assetgen/text_file.h"

#include "base/file_io.h"

#include <sstream>
#include <utility>
#include <stdexcept>

namespace vnk::assetgen {

namespace {
// Source art is a few kilobytes; anything near this is not art.
constexpr std::size_t kTextFileLimit = 16 * 1024 * 1024;
}  // namespace

std::string readTextFile(const std::string& path) {
    base::FileContents file = base::readFileBytes(path, kTextFileLimit);
    if (!file.ok()) throw std::runtime_error("cannot read " + path);
    if (file.longer) throw std::runtime_error("too long to be source art: " + path);
    return std::move(file.bytes);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Strips one trailing carriage return so CRLF files give the same lines as LF ones; a last
        // line without a newline is still kept, and a final newline adds no empty line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vnk::assetgen
