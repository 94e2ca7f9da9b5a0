#pragma once

namespace vnk::gui {
class MainWindow;
}

namespace vnk::theme {
class Theme;
}

namespace vnk::mendrit {

// Lists every setting of the theme as text beside and below the preview,
// after painting those regions white. Nothing when there is no window.
void drawSettingsPanel(const theme::Theme& theme, gui::MainWindow* window);

}  // namespace vnk::mendrit
