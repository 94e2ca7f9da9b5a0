#include "platform/qt/qt_window.h"

namespace vnk::platform::qt {

QWidget* ownerWidget(Window* window) {
    auto* qtWindow = dynamic_cast<QtWindow*>(window);
    return qtWindow ? qtWindow->topWidget() : nullptr;
}

QWidget* ownerClientWidget(Window* window) {
    auto* qtWindow = dynamic_cast<QtWindow*>(window);
    return qtWindow ? qtWindow->clientWidget() : nullptr;
}

}  // namespace vnk::platform::qt
