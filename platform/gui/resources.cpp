/*
 * Keeps registered pictures in one process-wide map by name; registering a name again replaces its
 * picture.
 */
#include "platform/gui/resources.h"

#include <map>

namespace vnk::gui {

namespace {
std::map<std::string, raster::Surface, std::less<>>& images() {
    // The map is built on first use, so registration during static initialisation finds it ready.
    static std::map<std::string, raster::Surface, std::less<>> table;
    return table;
}
}  // namespace

void registerImage(std::string name, raster::Surface image) { images()[std::move(name)] = std::move(image); }

const raster::Surface* findImage(std::string_view name) {
    auto it = images().find(name);
    return it == images().end() ? nullptr : &it->second;
}

}  // namespace vnk::gui
