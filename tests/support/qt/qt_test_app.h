#pragma once

#include <QEvent>
#include <QWidget>

#include <functional>

namespace vnk::qt::testing {

// Runs `action` from the event loop as soon as a modal window is shown; the
// action gets that window. Used to answer message boxes and file dialogs.
void whenModalShown(std::function<void(QWidget*)> action);

// The same for a pop-up menu.
void whenPopupShown(std::function<void(QWidget*)> action);

// Waits until the window is shown and active (the offscreen platform activates it).
bool waitActive(QWidget* window);

// Runs the event loop until `target` receives an event of `type`; false when
// none came within the time.
bool waitForEvent(QObject* target, QEvent::Type type, int timeoutMs = 5000);

// Whether the test fonts (Liberation Sans, DejaVu Sans from the packages the
// build installs) are in Qt's font database; when they are, the application
// font is DejaVu Sans 9.
bool testFontsLoaded();

}  // namespace vnk::qt::testing
