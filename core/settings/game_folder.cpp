/*
 * Joins parts onto the folder's root with exactly one slash between them.
 */
#include "core/settings/game_folder.h"

namespace vnk::settings {

std::string GameFolder::path(std::string_view part) const {
    if (root_.empty()) return std::string(part);
    std::string out = root_;
    // A root of "games/" or "games" both give "games/themes".
    if (out.back() != '/') out += '/';
    out += part;
    return out;
}

std::string GameFolder::themeFolder(std::string_view name) const {
    std::string out = themes();
    out += '/';
    out += name;
    return out;
}

}  // namespace vnk::settings
