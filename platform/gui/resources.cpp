#include "platform/gui/resources.h"

#include <map>

namespace vnk::platform {

namespace {
std::map<std::string, Surface, std::less<>>& images() {
    static std::map<std::string, Surface, std::less<>> table;
    return table;
}
}  // namespace

void registerImage(std::string name, Surface image) { images()[std::move(name)] = std::move(image); }

const Surface* findImage(std::string_view name) {
    auto it = images().find(name);
    return it == images().end() ? nullptr : &it->second;
}

}  // namespace vnk::platform
