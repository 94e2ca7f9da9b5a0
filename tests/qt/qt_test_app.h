#pragma once

#include <QWidget>

#include <functional>

namespace vnk::platform::qt::testing {

// Runs `action` from the event loop as soon as a modal window is up; the
// action gets that window. Used to answer message boxes and file dialogs.
void whenModalShown(std::function<void(QWidget*)> action);

// The same for a pop-up menu.
void whenPopupShown(std::function<void(QWidget*)> action);

// Waits until the window is shown and active (the offscreen platform activates it).
bool waitActive(QWidget* window);

}  // namespace vnk::platform::qt::testing
