#pragma once

#include "core/raster/pixel16.h"

#include <array>
#include <cstddef>

namespace vnk::theme {

struct NamedColor {
    char name[20] = {};
    raster::Pixel16 value = 0;
};

// The sixteen colours the font options offer by name; a list index is a table index.
class ColorPalette {
public:
    static constexpr int kCount = 16;

    // Fills the sixteen entries in index order.
    void build();

    const NamedColor& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    const NamedColor& operator[](int index) const { return at(index); }

private:
    std::array<NamedColor, kCount> entries_{};
};

}  // namespace vnk::theme
