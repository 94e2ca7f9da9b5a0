/*
 * Fills in the About box details: a fixed author, and addresses looked up through the theme
 * settings.
 */
#include "editor/shell/editor_settings.h"

#include "theme/kit_settings.h"

namespace vnk::editor {

EditorSettings editorSettings() {
    return EditorSettings{kDefaultAuthor, theme::emailAddress(), theme::homePageAddress()};
}

}  // namespace vnk::editor
