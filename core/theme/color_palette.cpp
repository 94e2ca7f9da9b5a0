/*
 * The sixteen named colours, in the order that gives each its palette index, copied into a
 * ColorPalette by build; before build every entry is unnamed and zero.
 */
#include "core/theme/color_palette.h"

#include <cstring>

namespace vnk::theme {

namespace {

struct PaletteEntry {
    const char* name;
    raster::Pixel16 value;
};

constexpr PaletteEntry kEntries[ColorPalette::kCount] = {
    {"Black", 0x0000},      {"White", 0xFFFF},      {"Light Gray", 0x8410}, {"Dark Gray", 0x4208},
    {"Purple", 0xC018},     {"Magenta", 0xF81F},    {"Red", 0xF800},        {"Dark Red", 0xC000},
    {"Yellow", 0xFFE0},     {"Green", 0x07E0},      {"Dark Green", 0x0600}, {"Light Blue", 0x07FF},
    {"Blue", 0x001F},       {"Dark Blue", 0x0018},  {"Light Cyan", 0xC61F}, {"Cyan", 0x841F},
};

}  // namespace

void ColorPalette::build() {
    for (int i = 0; i < kCount; ++i) {
        NamedColor& entry = entries_[static_cast<std::size_t>(i)];
        // Names longer than 19 characters are cut, and the last byte is set because strncpy leaves
        // a full buffer unterminated.
        std::strncpy(entry.name, kEntries[i].name, sizeof entry.name - 1);
        entry.name[sizeof entry.name - 1] = '\0';
        entry.value = kEntries[i].value;
    }
}

}  // namespace vnk::theme
