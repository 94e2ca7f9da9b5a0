#include "apps/mendrit/shell/editor_settings.h"

#include "core/settings/kit_settings.h"

namespace vnk::editor {

EditorSettings editorSettings() {
    return EditorSettings{kDefaultAuthor, theme::emailAddress(), theme::homePageAddress()};
}

}  // namespace vnk::editor
