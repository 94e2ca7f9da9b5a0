#pragma once

#include "core/raster/font_layout.h"
#include "core/raster/pixel16.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vnk::testing {

// A fresh current folder and the headless backend, with the boxes read back.
class PreviewTest : public ::testing::Test {
public:
    struct Box {
        std::string text;
        std::string caption;
        gui::Icon icon;
        bool hasOwner;
        bool operator==(const Box&) const = default;
    };
    static Box errorBox(std::string text) { return {std::move(text), "Error", gui::Icon::Error, false}; }

protected:
    std::vector<Box> boxes() const {
        std::vector<Box> out;
        for (const auto& shown : backend.messageBoxes()) {
            out.push_back(
                {shown.request.text, shown.request.caption, shown.request.icon, shown.request.owner != nullptr});
        }
        return out;
    }

    TempFolder folder;
    headless::HeadlessBackend backend;
};

inline void PrintTo(const PreviewTest::Box& box, std::ostream* os) {
    *os << "{\"" << box.text << "\", \"" << box.caption << "\", icon " << static_cast<int>(box.icon)
        << (box.hasOwner ? ", owned}" : "}");
}

inline std::vector<std::uint8_t> rawBytes(const std::vector<raster::Pixel16>& pixels) {
    std::vector<std::uint8_t> bytes;
    for (raster::Pixel16 p : pixels) {
        bytes.push_back(static_cast<std::uint8_t>(((p >> 11) & 0x1F) << 3));
        bytes.push_back(static_cast<std::uint8_t>(((p >> 5) & 0x3F) << 2));
        bytes.push_back(static_cast<std::uint8_t>((p & 0x1F) << 3));
    }
    return bytes;
}

// A font sheet that tells its glyphs apart: glyph i of the sheet order has one
// ink pixel, at (i % 9, i / 9) of its cell. With `inkedGaps` every pixel
// between the cells is ink too, which a correct cut never picks up.
inline std::vector<raster::Pixel16> identitySheet(bool inkedGaps = false) {
    namespace layout = raster::font_layout;
    std::vector<raster::Pixel16> sheet(layout::kSheetWidth * layout::kSheetHeight, inkedGaps ? 0xFFFF : 0);
    for (std::size_t i = 0; i < layout::kCharacters.size(); ++i) {
        const layout::Cell cell = layout::cellOf(i, 9, 11);
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool ink = static_cast<int>(i % 9) == x && static_cast<int>(i / 9) == y;
                sheet[static_cast<std::size_t>(cell.y + y) * 320 + cell.x + x] = ink ? 0xFFFF : 0;
            }
        }
    }
    return sheet;
}

// The character an identity-sheet glyph drawn at (x, y) shows, read from the
// ink colour; ' ' when the cell holds no ink, '?' when it holds more than one.
inline char readIdentityGlyph(const raster::Pixel16* frame, int x, int y, raster::Pixel16 ink) {
    char found = ' ';
    int count = 0;
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (frame[(y + r) * 320 + x + c] != ink) continue;
            const std::size_t index = static_cast<std::size_t>(r) * 9 + static_cast<std::size_t>(c);
            found = index < raster::font_layout::kCharacters.size() ? raster::font_layout::kCharacters[index] : '?';
            ++count;
        }
    }
    return count > 1 ? '?' : found;
}

}  // namespace vnk::testing
