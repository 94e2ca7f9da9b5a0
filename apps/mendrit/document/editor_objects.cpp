#include "apps/mendrit/document/editor_objects.h"

#include "apps/mendrit/shell/settings_panel.h"
#include "base/files.h"
#include "core/scene/preview_renderer.h"
#include "core/settings/game_folder.h"
#include "platform/gui/error_box.h"
#include "platform/gui/main_window.h"

#include <algorithm>

namespace vnk::mendrit {

// The editor works in the folder it was started in, its game folder: it reads
// its data files by the names its messages show ("./graphics/font.raw"), and
// records the folder in full, as its commands change the current folder later.
EditorObjects::EditorObjects() : scene::ThemeScreen(settings::GameFolder(".")) {
    theme.startupFolder = base::currentDirectory();
    // The editor goes on without them: empty glyphs, a see-through panel.
    for (const std::string& error : loadErrors()) gui::showError(error);
}

void renderPreview(EditorObjects& objects) {
    renderPreview(static_cast<scene::ThemeScreen&>(objects));
    showFrame(objects.frame, objects.window);
    drawSettingsPanel(objects.theme, objects.window);
}

void showFrame(const raster::FrameBuffer& frame, gui::MainWindow* window) {
    if (window) window->blit(frame.surface(), {0, 0, raster::FrameBuffer::kWidth, raster::FrameBuffer::kHeight}, 0, 0);
}

void paintFrame(const raster::FrameBuffer& frame, gui::MainWindow* window, const raster::Rect& invalid) {
    if (!window) return;
    // Outside the preview the window's own white background stays.
    const int left = std::max(invalid.x, 0);
    const int top = std::max(invalid.y, 0);
    const int right = std::min(invalid.x + invalid.width, raster::FrameBuffer::kWidth);
    const int bottom = std::min(invalid.y + invalid.height, raster::FrameBuffer::kHeight);
    if (left >= right || top >= bottom) return;
    window->blit(frame.surface(), {left, top, right - left, bottom - top}, left, top);
}

}  // namespace vnk::mendrit
