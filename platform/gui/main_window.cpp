#include "platform/gui/main_window.h"

namespace vnk::platform {

void MainWindowProc::onClose(MainWindow& window) { window.destroy(); }

}  // namespace vnk::platform
