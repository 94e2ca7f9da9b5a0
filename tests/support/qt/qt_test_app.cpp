#include "tests/support/qt/qt_test_app.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vnk::qt::testing {

namespace {

// The fonts the tests measure with, from the packages the build installs;
// registered with Qt's own database so no machine setting can hide them.
constexpr const char* kTestFontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool g_testFontsLoaded = false;

// One application for the whole run, made before the first test and gone after the last.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Run straight from a shell the tests still need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vnk_tests_qt";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        g_testFontsLoaded = true;
        for (const char* file : kTestFontFiles) {
            g_testFontsLoaded = QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0 && g_testFontsLoaded;
        }
        if (g_testFontsLoaded) QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Waits for the first window of a kind to be shown anywhere in the
// application and hands it to the action, from the event loop that shows it.
// One already up when the loop next runs counts too.
class ShownWatcher : public QObject {
public:
    using Accept = bool (*)(const QWidget*);
    using Current = QWidget* (*)();

    ShownWatcher(Accept accept, Current current, std::function<void(QWidget*)> action)
        : accept_(accept), action_(std::move(action)) {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this, current] {
            if (QWidget* up = current(); up && up->isVisible() && !fired_) fire(up);
        });
        // Nothing came: say so, and stop watching.
        giveUp_.setSingleShot(true);
        QObject::connect(&giveUp_, &QTimer::timeout, this, [this] {
            ADD_FAILURE() << "the awaited window never came up";
            qApp->removeEventFilter(this);
            deleteLater();
        });
        giveUp_.start(kGiveUpMs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || fired_) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && accept_(widget)) fire(widget);
        return false;
    }

private:
    void fire(QWidget* widget) {
        fired_ = true;
        giveUp_.stop();
        qApp->removeEventFilter(this);
        // Once the window's own loop runs.
        QPointer<QWidget> shown(widget);
        QTimer::singleShot(0, this, [this, shown] {
            if (shown) {
                action_(shown);
                // A failed assertion left the window open, and the code under
                // test waits in its loop for ever: end the run with the
                // failure now rather than at ctest's timeout.
                if (::testing::Test::HasFatalFailure() && shown && shown->isVisible()) {
                    std::fputs("the window the test answered is still open after a failed assertion\n", stderr);
                    std::fflush(nullptr);
                    std::_Exit(1);
                }
            }
            deleteLater();
        });
    }

    static constexpr int kGiveUpMs = 10000;
    Accept accept_;
    std::function<void(QWidget*)> action_;
    bool fired_ = false;
    QTimer giveUp_{this};
};

}  // namespace

void whenModalShown(std::function<void(QWidget*)> action) {
    new ShownWatcher([](const QWidget* w) { return w->isModal(); }, &QApplication::activeModalWidget,
                     std::move(action));
}

void whenPopupShown(std::function<void(QWidget*)> action) {
    new ShownWatcher([](const QWidget* w) { return w->windowType() == Qt::Popup; }, &QApplication::activePopupWidget,
                     std::move(action));
}

bool waitActive(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool waitForEvent(QObject* target, QEvent::Type type, int timeoutMs) {
    class Catcher : public QObject {
    public:
        Catcher(QEvent::Type type, QEventLoop& loop) : type_(type), loop_(loop) {}
        bool caught = false;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == type_ && !caught) {
                caught = true;
                loop_.quit();
            }
            return false;
        }

    private:
        QEvent::Type type_;
        QEventLoop& loop_;
    };
    QEventLoop loop;
    Catcher catcher(type, loop);
    target->installEventFilter(&catcher);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    target->removeEventFilter(&catcher);
    return catcher.caught;
}

bool testFontsLoaded() { return g_testFontsLoaded; }

}  // namespace vnk::qt::testing
