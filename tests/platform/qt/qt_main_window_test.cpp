/*
 * Drives the Qt main window made by QtBackend::createMainWindow, using a sample menu with grayed
 * items, matching accelerators and a RecordingProc that logs every callback. The tests cover keys
 * tied to their menu item's enabled state, timers delivered by the event loop, menu structure and
 * commands, and pixel-exact client drawing with clipping. They also cover close and destroy,
 * including calls made after the widgets are gone, a quit posted before the loop, repaint erasing,
 * and the window icon. Tests that send input or grab pixels first wait for the window to be active
 * or exposed.
 */
#include "platform/gui/resources.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_main_window.h"
#include "tests/support/qt/qt_test_app.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace vnk::qt {
namespace {

// These ids are shared by the menu items, the accelerators and the expectations; they only need to
// differ from one another.
enum : int { kNew = 10, kSave = 11, kFullScreen = 12, kHelp = 13, kExit = 14 };

gui::MainWindowDesc sampleDesc() {
    gui::MainWindowDesc desc;
    desc.className = "MainWindow";
    desc.title = "Sample";
    desc.clientWidth = 400;
    desc.clientHeight = 260;
    // Save and Full screen start grayed (their third argument is true), which the shortcut test
    // depends on.
    desc.menu.bar = {
        gui::MenuItem::popup("&File", {gui::MenuItem::command("&New\tCtrl+N", kNew),
                                       gui::MenuItem::command("&Save\tCtrl+S", kSave, /*grayed=*/true),
                                       gui::MenuItem::separator(), gui::MenuItem::command("E&xit", kExit)}),
        gui::MenuItem::popup("&View", {gui::MenuItem::command("&Full screen\tAlt+Enter", kFullScreen, true)}),
        gui::MenuItem::popup("&Help", {gui::MenuItem::command("&Contents\tF1", kHelp)}),
    };
    // Each accelerator carries the id of a menu item, so that item's enabled state decides whether
    // the key sends a command.
    desc.accelerators = {{gui::Key::N, gui::Ctrl, kNew},
                         {gui::Key::S, gui::Ctrl, kSave},
                         {gui::Key::Return, gui::Alt, kFullScreen},
                         {gui::Key::F1, gui::NoModifier, kHelp}};
    return desc;
}

class RecordingProc : public gui::MainWindowProc {
public:
    void onCommand(gui::MainWindow&, int id) override { commands.push_back(id); }
    void onPaint(gui::MainWindow& window, const raster::Rect& invalid) override {
        paints.push_back(invalid);
        // A zero-width frame skips the blit, so tests that set no frame see only the erased
        // background.
        if (frame.width) window.blit(frame, raster::Rect{0, 0, frame.width, frame.height}, 0, 0);
    }
    // Doing nothing here keeps the window open after a close request.
    void onClose(gui::MainWindow&) override { ++closes; }  // refuses to close
    void onTimer(gui::MainWindow&, int id) override { timers.push_back(id); }
    void onDestroy(gui::MainWindow& window) override {
        destroyed = true;
        // This code is what runMessageLoop returns in the close test.
        window.postQuit(5);
    }

    std::vector<int> commands;
    std::vector<raster::Rect> paints;
    std::vector<int> timers;
    raster::Surface frame;
    int closes = 0;
    bool destroyed = false;
};

class QtMainWindowTest : public ::testing::Test {
protected:
    QtBackend backend;
    RecordingProc proc;
};

TEST_F(QtMainWindowTest, ShortcutsActOnlyWhileTheirItemIsEnabled) {
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    window.show();
    QWidget* frame = window.topWidget();
    // Key clicks go to the frame, and waiting for it to be active makes sure the shortcuts can
    // receive them.
    ASSERT_TRUE(qt::testing::waitActive(frame));

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The log is cleared before each batch, so the result holds only the ids those keys produced.
    const auto press = [&](const std::vector<Press>& keys) {
        proc.commands.clear();
        for (const Press& p : keys) QTest::keyClick(frame, p.key, p.modifiers);
        return proc.commands;
    };
    const std::vector<Press> all = {{Qt::Key_N, Qt::ControlModifier},
                                    {Qt::Key_S, Qt::ControlModifier},
                                    {Qt::Key_Return, Qt::AltModifier},
                                    {Qt::Key_F1, Qt::NoModifier}};

    // At the start only New and Help are enabled, so the four keys give kNew and kHelp.
    EXPECT_EQ(press(all), (std::vector<int>{kNew, kHelp})) << "grayed Save and Full screen do nothing";
    window.setMenuItemEnabled(kSave, true);
    window.setMenuItemEnabled(kFullScreen, true);
    window.setMenuItemEnabled(kNew, false);
    EXPECT_FALSE(window.isMenuItemEnabled(kNew));
    EXPECT_TRUE(window.isMenuItemEnabled(kSave));
    // After the toggles New is off, so the same keys give Save, Full screen and Help in key order.
    EXPECT_EQ(press(all), (std::vector<int>{kSave, kFullScreen, kHelp}));
    EXPECT_EQ(press({{Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier}}), std::vector<int>{kFullScreen})
        << "the keypad's Enter is Return too";
    // Plain N and Shift+S match no accelerator, since both of theirs need Ctrl.
    EXPECT_EQ(press({{Qt::Key_N, Qt::NoModifier}, {Qt::Key_S, Qt::ShiftModifier}}), std::vector<int>{});
}

TEST_F(QtMainWindowTest, TimersComeFromTheMessageLoopUntilKilled) {
    auto made = backend.createMainWindow(sampleDesc(), proc);
    // A plain Qt timer of the same period beside them: once it has fired a few
    // times, a timer of the window that still ran would have fired too.
    const auto turnsOfTheLoop = [] {
        int fired = 0;
        QTimer witness;
        QObject::connect(&witness, &QTimer::timeout, [&fired] { ++fired; });
        witness.start(5);
        // Four firings of a 5 ms timer span several periods, so a live window timer would have
        // ticked in that time too.
        return QTest::qWaitFor([&fired] { return fired >= 4; }, 5000);
    };
    made->setTimer(7, 5);
    made->setTimer(8, 5);
    // Timer 8 is killed at once, so only id 7 should ever arrive.
    made->killTimer(8);
    ASSERT_TRUE(QTest::qWaitFor([this] { return proc.timers.size() >= 3; }, 5000));
    for (int id : proc.timers) EXPECT_EQ(id, 7);
    made->killTimer(7);
    // The log is cleared after the kill so that any later tick of 7 shows up.
    proc.timers.clear();
    ASSERT_TRUE(turnsOfTheLoop());
    EXPECT_TRUE(proc.timers.empty());
    // None after the window is gone.
    made->setTimer(9, 5);
    // Timer 9 is still set when the window is destroyed; destroying it must stop that timer as
    // well.
    made->destroy();
    ASSERT_TRUE(turnsOfTheLoop());
    EXPECT_TRUE(proc.timers.empty());
}

TEST_F(QtMainWindowTest, MenuShowsHintsAndGrayedItemsAndSendsCommands) {
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    auto* frame = qobject_cast<QMainWindow*>(window.topWidget());
    const QList<QAction*> bar = frame->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), "&File");
    const QList<QAction*> file = bar[0]->menu()->actions();
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file[0]->text(), "&New\tCtrl+N");
    // Actions carry no shortcut of their own; the text after the tab is label only, so each key is
    // handled once, through the accelerators.
    EXPECT_TRUE(file[0]->shortcut().isEmpty()) << "keys go through the accelerators alone";
    EXPECT_FALSE(file[1]->isEnabled());
    EXPECT_TRUE(file[2]->isSeparator());

    file[0]->trigger();
    file[1]->trigger();  // grayed: nothing
    // Index 3 is Exit, because index 2 is the separator.
    file[3]->trigger();
    EXPECT_EQ(proc.commands, (std::vector<int>{kNew, kExit}));
}

TEST_F(QtMainWindowTest, ClientAreaHasExactPixelsAndTheWindowIsFixed) {
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    // An odd-sized frame with distinct pixels, painted on each paint message.
    proc.frame = raster::Surface(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) proc.frame.at(x, y) = raster::rgb(x * 30, y * 50, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.topWidget()));

    const QImage shown = window.clientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(400, 260));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(shown.pixel(x, y), proc.frame.at(x, y)) << x << "," << y;
    // Pixel (7,0) lies just right of the 7x5 frame.
    EXPECT_EQ(shown.pixel(7, 0), raster::kWhite) << "the rest was erased white";
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(window.topWidget()->minimumSize(), window.topWidget()->maximumSize()) << "no resizing";

    // Immediate drawing: a part of a surface at an offset, a white fill, a text line.
    window.blit(proc.frame, raster::Rect{2, 1, 3, 2}, 100, 50);
    // The client area's backing picture is read directly, because drawing reaches it at once,
    // before any paint event.
    const QImage& picture = window.clientArea()->picture();
    EXPECT_EQ(picture.pixel(100, 50), proc.frame.at(2, 1));
    EXPECT_EQ(picture.pixel(102, 51), proc.frame.at(4, 2));
    EXPECT_EQ(picture.pixel(103, 51), raster::kWhite);
    window.fillWhite(raster::Rect{0, 0, 3, 3});
    EXPECT_EQ(picture.pixel(2, 2), raster::kWhite);
    // (3,3) is outside the fill and still holds the frame painted at the origin.
    EXPECT_EQ(picture.pixel(3, 3), proc.frame.at(3, 3));

    window.blit(proc.frame, raster::Rect{0, 0, 7, 5}, 200, 200);
    window.textOut(200, 200, "Music: none");
    // Ink may be smoothed, so its pixels are counted as dark, not as pure black.
    int dark = 0;
    for (int y = 200; y < 220; ++y)
        for (int x = 200; x < 280; ++x) dark += raster::redOf(picture.pixel(x, y)) < 96;
    EXPECT_GT(dark, 20) << "the text is drawn in black";
    // On an opaque white box: the coloured pixels under it are gone, only ink greys remain.
    for (int y = 200; y < 205; ++y)
        for (int x = 200; x < 207; ++x) {
            const raster::Rgb32 c = picture.pixel(x, y);
            // No blitted pixel is grey, because red x*30, green y*50 and blue 200 are never all
            // equal. Equal channels therefore prove the box covered them.
            ASSERT_TRUE(raster::redOf(c) == raster::greenOf(c) && raster::greenOf(c) == raster::blueOf(c))
                << x << "," << y;
        }

    // Drawing out of the client area is clipped, never out of bounds.
    window.blit(proc.frame, raster::Rect{0, 0, 7, 5}, 397, 258);
    EXPECT_EQ(picture.pixel(399, 259), proc.frame.at(2, 1));
    // Off the top-left, from a source reaching past its surface: only what exists on both.
    window.fillWhite(raster::Rect{0, 0, 20, 20});
    // The source {1,1,20,20} keeps only columns 1–6 and rows 1–4 of the 7x5 surface. The offset
    // (-2,-1) then drops two columns and one row, so (0,0) is source (3,2) and (3,2) is source
    // (6,4).
    window.blit(proc.frame, raster::Rect{1, 1, 20, 20}, -2, -1);
    EXPECT_EQ(picture.pixel(0, 0), proc.frame.at(3, 2));
    EXPECT_EQ(picture.pixel(3, 2), proc.frame.at(6, 4));
    EXPECT_EQ(picture.pixel(4, 0), raster::kWhite) << "nothing from beyond the surface's right edge";
    EXPECT_EQ(picture.pixel(0, 3), raster::kWhite) << "nothing from beyond its bottom edge";
}

TEST_F(QtMainWindowTest, CloseBoxAsksTheProcedureAndDestroyEndsTheLoop) {
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    window.show();
    // The close goes to onClose, which does nothing, so the window stays.
    window.topWidget()->close();
    EXPECT_EQ(proc.closes, 1);
    EXPECT_TRUE(window.topWidget()->isVisible()) << "the procedure did not destroy it";

    // QPointer becomes null once the frame is deleted, which the test checks after the deferred
    // deletes run.
    QPointer<QWidget> frame = window.topWidget();
    // Destroying from a zero-delay timer lets runMessageLoop start first. onDestroy then posts
    // quit 5, which ends that loop.
    QTimer::singleShot(0, [&] { window.destroy(); });
    EXPECT_EQ(window.runMessageLoop(), 5);
    EXPECT_TRUE(proc.destroyed);

    // The frame goes with the loop's last pass; whatever the program still
    // draws or asks then must not reach what is gone (the sanitizer watches).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame.isNull());
    EXPECT_EQ(window.topWidget(), nullptr);
    EXPECT_EQ(window.clientWidget(), nullptr);
    proc.frame = raster::Surface(7, 5);
    // Each of these calls reaches a window whose widgets are gone. They must do nothing, and the
    // enabled query answers false.
    window.blit(proc.frame, raster::Rect{0, 0, 7, 5}, 0, 0);
    window.fillWhite(raster::Rect{0, 0, 10, 10});
    window.textOut(0, 0, "gone");
    window.setMenuItemEnabled(kSave, true);
    EXPECT_FALSE(window.isMenuItemEnabled(kNew));
}

TEST_F(QtMainWindowTest, AQuitPostedBeforeTheLoopEndsItAtOnce) {
    auto made = backend.createMainWindow(sampleDesc(), proc);
    made->show();
    // The quit is posted before any loop runs, and must survive the message box's own modal loop
    // below.
    made->postQuit(9);
    // Boxes shown before the loop still wait for their answer.
    qt::testing::whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    // The hook presses Return, which picks Yes, the box's default.
    EXPECT_EQ(backend.messageBox({"Still here?", "Q", gui::Icon::None, gui::Buttons::YesNo, nullptr}),
              gui::Answer::Yes);
    // Were the quit lost, the loop would wait for ever: a stray timer would end it with 77.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(77); });
    guard.start(5000);
    EXPECT_EQ(made->runMessageLoop(), 9);
}

TEST_F(QtMainWindowTest, RepaintingARectangleErasesItAndAsksTheProcedure) {
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.topWidget()));
    // Paint calls from the first exposure are dropped, so the last entry is the one for the
    // invalidated rectangle.
    proc.paints.clear();

    raster::Surface green(400, 260);
    for (raster::Rgb32& p : green.pixels) p = raster::rgb(0, 200, 0);
    window.blit(green, raster::Rect{0, 0, 400, 260}, 0, 0);
    // {10,20,30,40} spans x 10–39 and y 20–59. So (39,59) lies inside, while (40,60) and (9,20)
    // lie just outside.
    window.invalidate(raster::Rect{10, 20, 30, 40});
    ASSERT_TRUE(qt::testing::waitForEvent(window.clientWidget(), QEvent::Paint));
    ASSERT_FALSE(proc.paints.empty());
    EXPECT_EQ(proc.paints.back().x, 10);
    EXPECT_EQ(proc.paints.back().y, 20);
    EXPECT_EQ(proc.paints.back().width, 30);
    EXPECT_EQ(proc.paints.back().height, 40);
    const QImage& picture = window.clientArea()->picture();
    EXPECT_EQ(picture.pixel(10, 20), raster::kWhite) << "erased before the procedure draws";
    EXPECT_EQ(picture.pixel(39, 59), raster::kWhite);
    EXPECT_EQ(picture.pixel(40, 60), raster::rgb(0, 200, 0)) << "outside the rectangle nothing changed";
    EXPECT_EQ(picture.pixel(9, 20), raster::rgb(0, 200, 0));
    const QImage shown = window.clientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(25, 40), raster::kWhite);
    EXPECT_EQ(shown.pixel(100, 100), raster::rgb(0, 200, 0));
}

TEST_F(QtMainWindowTest, TheWindowWearsItsIconResource) {
    raster::Surface icon(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) icon.at(x, y) = raster::rgb(60 * x, 80 * y, 10);
    // The image is registered under its name before the window is made, so the description can
    // refer to it.
    gui::registerImage("TESTWINDOWICON", icon);
    gui::MainWindowDesc desc = sampleDesc();
    desc.iconName = "TESTWINDOWICON";
    auto made = backend.createMainWindow(desc, proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    const QIcon shown = window.topWidget()->windowIcon();
    ASSERT_FALSE(shown.isNull());
    // The icon is asked for a pixmap at its exact 4x3 size, so pixels compare one to one without
    // scaling.
    const QImage image = shown.pixmap(QSize(4, 3)).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y), icon.at(x, y)) << x << "," << y;

    gui::MainWindowDesc plain = sampleDesc();
    // An unknown name leaves the window with no icon rather than failing creation.
    plain.iconName = "NO SUCH ICON";
    auto other = backend.createMainWindow(plain, proc);
    EXPECT_TRUE(dynamic_cast<QtWindow&>(*other).topWidget()->windowIcon().isNull()) << "no icon of ours";
}

}  // namespace
}  // namespace vnk::qt
