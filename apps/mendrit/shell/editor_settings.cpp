/*
 * Builds the About box's details from the fixed author and the kit's two addresses, which are read
 * again on each call.
 */
#include "apps/mendrit/shell/editor_settings.h"

#include "core/settings/kit_settings.h"

namespace vnk::mendrit {

EditorSettings editorSettings() {
    return EditorSettings{kDefaultAuthor, settings::emailAddress(), settings::homePageAddress()};
}

}  // namespace vnk::mendrit
