/*
 * A small most-recently-used shelf: finding a theme moves it to the front, and putting one past
 * capacity drops the oldest at the back.
 */
#include "apps/quorvel/preview_shelf.h"

#include <algorithm>

namespace vnk::quorvel {

const PreviewShelf::Item* PreviewShelf::find(const std::string& themeFolder) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == themeFolder; });
    if (it == items_.end()) return nullptr;
    // Splicing relinks the node in place, so the returned pointer stays valid until that theme is
    // erased or pushed out.
    items_.splice(items_.begin(), items_, it);
    return &items_.front().second;
}

void PreviewShelf::put(const std::string& themeFolder, Item item) {
    erase(themeFolder);
    items_.emplace_front(themeFolder, std::move(item));
    if (items_.size() > capacity_) items_.pop_back();
}

void PreviewShelf::erase(const std::string& themeFolder) {
    items_.remove_if([&](const auto& item) { return item.first == themeFolder; });
}

}  // namespace vnk::quorvel
