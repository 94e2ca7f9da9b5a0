/*
 * Gives the default close handling: the window is destroyed outright.
 */
#include "platform/gui/main_window.h"

namespace vnk::gui {

void MainWindowProc::onClose(MainWindow& window) { window.destroy(); }

}  // namespace vnk::gui
