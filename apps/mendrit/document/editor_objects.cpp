#include "apps/mendrit/document/editor_objects.h"

#include "apps/mendrit/shell/settings_panel.h"
#include "core/scene/preview_renderer.h"

namespace vnk::editor {

void renderPreview(EditorObjects& objects) {
    renderPreview(static_cast<ThemeScreen&>(objects));
    drawSettingsPanel(objects.theme, objects.window);
}

}  // namespace vnk::editor
