#pragma once

#include "apps/quorvel/theme_preview.h"

#include <cstddef>
#include <list>
#include <string>
#include <utility>

namespace vnk::quorvel {

// The previews the window had last, so going back to a theme shows it at
// once; the one unused longest goes when the shelf is full.
class PreviewShelf {
public:
    struct Item {
        std::string stamp;   // what it was drawn from (see previewStamp)
        bool drawn = false;  // false: the theme file could not be read
        ThemePreview preview;
    };

    explicit PreviewShelf(std::size_t capacity = 32) : capacity_(capacity) {}

    // nullptr when not on the shelf.
    const Item* find(const std::string& themeFolder);
    void put(const std::string& themeFolder, Item item);
    void erase(const std::string& themeFolder);

private:
    std::size_t capacity_;
    std::list<std::pair<std::string, Item>> items_;  // last used first
};

}  // namespace vnk::quorvel
