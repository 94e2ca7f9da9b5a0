/*
 * Maps a platform window to its Qt widgets; a null window or one from another backend fails the
 * dynamic_cast and gives nullptr.
 */
#include "platform/qt/qt_window.h"

namespace vnk::qt {

QWidget* ownerWidget(gui::Window* window) {
    auto* qtWindow = dynamic_cast<QtWindow*>(window);
    return qtWindow ? qtWindow->topWidget() : nullptr;
}

QWidget* ownerClientWidget(gui::Window* window) {
    auto* qtWindow = dynamic_cast<QtWindow*>(window);
    return qtWindow ? qtWindow->clientWidget() : nullptr;
}

}  // namespace vnk::qt
