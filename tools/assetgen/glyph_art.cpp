/*
 * Reads glyph art into rows of '.' and '#' kept per character code, then uses those rows to draw
 * text into pictures and to build the font sheet. parse may run over several files into the same
 * GlyphArt; its rows persist between calls, so a glyph drawn in two files is refused as drawn
 * twice. drawText and buildFontSheet read the rows only through has and ink.
 */
#include "tools/assetgen/glyph_art.h"

#include "core/raster/font_layout.h"
#include "tools/assetgen/text_file.h"

#include <stdexcept>

namespace vnk::assetgen {

namespace {

// A one-character name stands for that byte, so "glyph #" also names '#'; the caller rejects bytes
// of 128 and above.
std::optional<unsigned char> glyphName(const std::string& name) {
    if (name.size() == 1) return static_cast<unsigned char>(name[0]);
    if (name == "space") return ' ';
    if (name == "quote") return '"';
    if (name == "apostrophe") return '\'';
    if (name == "hash") return '#';
    return std::nullopt;
}

}  // namespace

void GlyphArt::parse(const std::string& text, const std::string& sourceName) {
    const std::vector<std::string> lines = splitLines(text);
    auto fail = [&](std::size_t line, const std::string& why) {
        throw std::runtime_error(sourceName + ":" + std::to_string(line + 1) + ": " + why);
    };
    std::optional<unsigned char> current;
    std::size_t startLine = 0;
    // Checks that the glyph being read has exactly height rows; it runs at each new glyph line and
    // once after the loop, so the last glyph is checked too.
    auto finish = [&]() {
        if (current && static_cast<int>(rows_[*current].size()) != height_) {
            fail(startLine, "glyph needs " + std::to_string(height_) + " rows");
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // A comment must start the line: leading spaces are kept, so an indented "//" is read as a
        // row and refused.
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        if (line.rfind("glyph ", 0) == 0) {
            finish();
            current = glyphName(line.substr(6));
            if (!current || *current >= 128) fail(i, "unknown glyph name");
            if (!rows_[*current].empty()) fail(i, "glyph drawn twice");
            startLine = i;
            continue;
        }
        if (!current) fail(i, "row before any glyph line");
        if (static_cast<int>(line.size()) > width_) fail(i, "row wider than " + std::to_string(width_));
        if (line.find_first_not_of(".#") != std::string::npos) fail(i, "rows hold only '.' and '#'");
        if (static_cast<int>(rows_[*current].size()) == height_) fail(i, "too many rows");
        // Short rows are padded with '.': with width 7, "..#" becomes "..#....".
        line.resize(static_cast<std::size_t>(width_), '.');
        rows_[*current].push_back(line);
    }
    finish();
}

void GlyphArt::readFile(const std::string& path) { parse(readTextFile(path), path); }

bool GlyphArt::ink(unsigned char c, int x, int y) const {
    return has(c) && rows_[c][static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
}

std::string GlyphArt::missing(std::string_view wanted) const {
    std::string result;
    for (char c : wanted) {
        if (!has(static_cast<unsigned char>(c))) result += c;
    }
    return result;
}

void GlyphArt::drawText(Picture& target, int x, int y, std::string_view text, Argb inkColour,
                        std::optional<Argb> shadowColour) const {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // A space with no glyph only advances the pen, since the row loop also stops on has(c);
        // any other character without a glyph throws.
        if (ch != ' ' && !has(c)) throw std::runtime_error(std::string("no glyph for '") + ch + "'");
        for (int r = 0; r < height_ && has(c); ++r) {
            for (int j = 0; j < width_; ++j) {
                if (!ink(c, j, r)) continue;
                auto put = [&](int px, Argb colour) {
                    if (!target.inside(px, y + r)) throw std::runtime_error("text drawn outside its picture");
                    target.at(px, y + r) = colour;
                };
                // Pixels go left to right, so a later ink pixel paints over shadow an earlier one
                // left and ink never ends under shadow; a pixel outside the picture throws after
                // the earlier ones are already drawn.
                put(x + j, inkColour);
                if (shadowColour) {
                    put(x + j + 1, *shadowColour);
                    put(x + j + 2, *shadowColour);
                }
            }
        }
        // Each character takes its glyph width plus one column of gap, so with width 7 the next
        // starts 8 pixels on.
        x += width_ + 1;
    }
}

Picture buildFontSheet(const GlyphArt& art) {
    namespace layout = raster::font_layout;
    const std::string missing = art.missing(layout::kCharacters);
    if (!missing.empty()) throw std::runtime_error("font art lacks glyphs for: " + missing);
    // Every character of kCharacters was checked above, so each cell gets its glyph in white ink
    // on opaque black.
    Picture sheet(layout::kSheetWidth, layout::kSheetHeight, kOpaqueBlack);
    for (std::size_t i = 0; i < layout::kCharacters.size(); ++i) {
        const auto c = static_cast<unsigned char>(layout::kCharacters[i]);
        const layout::Cell cell = layout::cellOf(i, art.width(), art.height());
        for (int y = 0; y < art.height(); ++y) {
            for (int x = 0; x < art.width(); ++x) {
                if (art.ink(c, x, y)) sheet.at(cell.x + x, cell.y + y) = 0xFFFFFFFFu;
            }
        }
    }
    return sheet;
}

}  // namespace vnk::assetgen
