#pragma once

namespace vnk::platform {
class MainWindow;
}

namespace vnk::editor {

class Theme;

// Lists every setting of the theme as text beside and below the preview,
// after painting those regions white. Nothing when there is no window.
void drawSettingsPanel(const Theme& theme, platform::MainWindow* window);

}  // namespace vnk::editor
