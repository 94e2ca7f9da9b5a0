/*
 * Builds the single QApplication the Qt tests share, and lets a test act on a modal or pop-up
 * window once the code under test shows it. whenModalShown and whenPopupShown queue a first check
 * on the event loop, and poll then looks for a visible window every 10 ms until one turns up or
 * the tries run out.
 */
#include "qt_test_app.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace vnk::platform::qt::testing {

namespace {

// One application for the whole run, made before the first test and gone after the last.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // These are static because QApplication keeps argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "vnk_tests_qt";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        // Closing a test's last dialog must not quit the application that later tests still need.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

using Finder = QWidget* (*)();

void poll(Finder find, std::function<void(QWidget*)> action, int triesLeft) {
    if (QWidget* window = find(); window && window->isVisible()) {
        action(window);
        return;
    }
    if (triesLeft == 0) {
        ADD_FAILURE() << "the awaited window never came up";
        return;
    }
    // Each retry is queued on the event loop instead of sleeping, so the code under test keeps
    // running between tries; 500 tries at 10 ms give about five seconds.
    QTimer::singleShot(10, [find, action = std::move(action), triesLeft] { poll(find, action, triesLeft - 1); });
}

}  // namespace

void whenModalShown(std::function<void(QWidget*)> action) {
    // The zero delay means the first check runs only once the caller has entered the loop that
    // shows the window.
    QTimer::singleShot(0, [action = std::move(action)] { poll(&QApplication::activeModalWidget, action, 500); });
}

void whenPopupShown(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action = std::move(action)] { poll(&QApplication::activePopupWidget, action, 500); });
}

bool waitActive(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

}  // namespace vnk::platform::qt::testing
