#include "editor/shell/editor_settings.h"

#include <cstdlib>

namespace vnk::editor {

namespace {
std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}
}  // namespace

EditorSettings editorSettings() {
    return EditorSettings{kDefaultAuthor, fromEnvironment("VNK_EDITOR_EMAIL", kDefaultEmail),
                          fromEnvironment("VNK_HOMEPAGE", kDefaultHomePage)};
}

}  // namespace vnk::editor
