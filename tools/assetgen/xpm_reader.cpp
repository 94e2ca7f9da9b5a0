#include "tools/assetgen/xpm_reader.h"

#include "tools/assetgen/text_file.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vnk::assetgen {

namespace {

// The quoted strings of the C array, in order; comments are skipped.
std::vector<std::string> quotedStrings(const std::string& text) {
    // A string ends at the next quote character; commas, braces and other text between strings are
    // passed over one character at a time.
    std::vector<std::string> strings;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) throw std::runtime_error("unterminated comment");
            i = end + 2;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) throw std::runtime_error("unterminated string");
            strings.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return strings;
}

}  // namespace

Argb parseXpmColour(const std::string& value) {
    if (value == "None" || value == "none") return kNone;
    if (value.size() != 7 || value[0] != '#') throw std::runtime_error("colour must be #RRGGBB or None: " + value);
    // Each hex digit shifts the value four bits left: "#1A2B3C" builds up to 0x1A2B3C, and full
    // alpha then gives 0xFF1A2B3C.
    Argb rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = value[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else throw std::runtime_error("bad colour: " + value);
        rgb = (rgb << 4) | static_cast<Argb>(digit);
    }
    return 0xFF000000u | rgb;
}

Picture parseXpm(const std::string& text) {
    const std::vector<std::string> strings = quotedStrings(text);
    if (strings.empty()) throw std::runtime_error("no picture values");
    std::istringstream values(strings[0]);
    // A missing number, a zero or negative value, more than 8 characters a pixel or a side above
    // kMaxPictureSide all end in the same error.
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (!(values >> width >> height >> colours >> perPixel) || width <= 0 || height <= 0 || colours <= 0 ||
        perPixel <= 0 || perPixel > 8 || width > kMaxPictureSide || height > kMaxPictureSide) {
        throw std::runtime_error("bad picture values: " + strings[0]);
    }
    // The header, every colour line and every row must be present before any of them is indexed;
    // strings after the last row are ignored.
    if (strings.size() < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height)) {
        throw std::runtime_error("fewer lines than the picture values say");
    }
    std::map<std::string, Argb> table;
    for (int i = 0; i < colours; ++i) {
        const std::string& line = strings[1 + static_cast<std::size_t>(i)];
        // The first perPixel characters are the key; the rest is read word by word until a "c"
        // followed by a value, so other words before it are passed over.
        if (line.size() < static_cast<std::size_t>(perPixel)) throw std::runtime_error("short colour line");
        std::istringstream rest(line.substr(static_cast<std::size_t>(perPixel)));
        std::string key, value;
        bool found = false;
        while (rest >> key) {
            if (key == "c" && rest >> value) {
                // A key that appears on a later colour line replaces the earlier colour.
                table[line.substr(0, static_cast<std::size_t>(perPixel))] = parseXpmColour(value);
                found = true;
                break;
            }
        }
        if (!found) throw std::runtime_error("colour line without a c value: " + line);
    }
    Picture picture(width, height, kNone);
    for (int y = 0; y < height; ++y) {
        const std::string& row = strings[1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(y)];
        // Row length is checked in characters: a 4-pixel row at 2 characters a pixel must be
        // exactly 8 long.
        if (row.size() != static_cast<std::size_t>(width) * perPixel) {
            throw std::runtime_error("row " + std::to_string(y) + " is not " + std::to_string(width) + " pixels");
        }
        for (int x = 0; x < width; ++x) {
            const auto it = table.find(row.substr(static_cast<std::size_t>(x) * perPixel, perPixel));
            if (it == table.end()) throw std::runtime_error("row " + std::to_string(y) + " uses an unknown colour");
            picture.at(x, y) = it->second;
        }
    }
    return picture;
}

Picture readXpmFile(const std::string& path) {
    try {
        return parseXpm(readTextFile(path));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace vnk::assetgen
