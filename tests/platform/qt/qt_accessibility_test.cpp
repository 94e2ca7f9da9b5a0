/*
 * Checks that the Qt front end shows its dialogs, menus and main-window client area to screen
 * readers through QAccessible, and that the client area paints in the desktop palette's colours.
 * Dialogs are built from a template and a DialogProc; main windows come from QtBackend with a
 * ClientProc that paints the same lines each time. Each test drives the window the way the program
 * would, through setText, textOut or describePicture, and then reads roles, names, relations, key
 * bindings, the focused child and pixels back through Qt.
 */
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "tests/support/qt/qt_test_app.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::qt {
namespace {

using K = gui::ControlKind;
using R = QAccessible::Role;

// The tests look controls up by these ids, so each must name exactly one control in
// sampleTemplate.
enum : int { kNumber = 10, kSmall = 11, kLarge = 12, kSound = 13, kApply = 14, kColours = 15, kPrompt = 16 };

// The prompt comes just before the edit, and the tests expect it to become the edit's name and
// Label relation. "So&und && music" should be read as "Sound & music". Apply's last field, "Apply
// the size", replaces its caption as its name. Both radio buttons lie inside the "Size" frame at
// 95,56 (70 by 40), while the check box at 7,100 lies outside it.
gui::DialogTemplate sampleTemplate() {
    gui::DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "Sample";
    t.width = 220;
    t.height = 120;
    t.controls = {
        {K::Text, kPrompt, "&Number:", 7, 9, 40, 8},
        {K::Edit, kNumber, "", 50, 7, 60, 12, gui::DigitsOnly | gui::TabStop},
        {K::GroupBox, -1, "Size", 95, 56, 70, 40},
        {K::RadioButton, kSmall, "&Small", 101, 66, 50, 10, gui::GroupStart | gui::TabStop},
        {K::RadioButton, kLarge, "&Large", 101, 78, 50, 10},
        {K::CheckBox, kSound, "So&und && music", 7, 100, 80, 10, gui::GroupStart | gui::TabStop},
        {K::DefaultPushButton, gui::kIdOk, "OK", 163, 7, 50, 14, gui::TabStop},
        {K::PushButton, kApply, "Apply", 163, 24, 50, 14, gui::TabStop, {}, "Apply the size"},
        {K::ListBox, kColours, "", 7, 24, 80, 30, gui::TabStop, {}, "Colours"},
    };
    return t;
}

QAccessibleInterface* accessibleOf(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A missing interface prints as "(none)", so the expectation fails with a readable message instead
// of dereferencing null.
std::string nameOf(QAccessibleInterface* iface) {
    return iface ? iface->text(QAccessible::Name).toStdString() : "(none)";
}

// Each row checks the same name three ways: Qt's Name text, the role, and the dialog's own
// accessibleName. The edit has no text of its own, so its name can only come from the prompt, with
// the mnemonic & removed.
TEST(QtAccessibility, DialogControlsHaveTheirTemplatesNamesAndRoles) {
    gui::DialogProc proc;
    QtDialog dialog(sampleTemplate(), nullptr, proc);
    struct Row {
        int id;
        R role;
        const char* name;
    };
    for (const Row& row : {Row{kPrompt, R::StaticText, "Number:"}, Row{kNumber, R::EditableText, "Number:"},
                           Row{kSmall, R::RadioButton, "Small"}, Row{kLarge, R::RadioButton, "Large"},
                           Row{kSound, R::CheckBox, "Sound & music"}, Row{gui::kIdOk, R::Button, "OK"},
                           Row{kApply, R::Button, "Apply the size"}, Row{kColours, R::List, "Colours"}}) {
        QAccessibleInterface* iface = accessibleOf(dialog.control(row.id));
        ASSERT_NE(iface, nullptr) << row.id;
        EXPECT_EQ(iface->role(), row.role) << row.id;
        EXPECT_EQ(nameOf(iface), row.name) << row.id;
        EXPECT_EQ(dialog.accessibleName(row.id), row.name) << row.id;
    }
    // The titled frame holds its radio buttons: a reader hears it as their group.
    for (int id : {kSmall, kLarge}) {
        QAccessibleInterface* group = accessibleOf(dialog.control(id))->parent();
        EXPECT_EQ(group->role(), R::Grouping);
        EXPECT_EQ(nameOf(group), "Size");
    }
    // The check box sits outside the frame's rectangle, so its parent is the dialog and not the
    // "Size" group.
    EXPECT_EQ(accessibleOf(dialog.control(kSound))->parent()->role(), R::Dialog);
    // The label is the box's, for the reader's relations and the mnemonic.
    QAccessibleInterface* box = accessibleOf(dialog.control(kNumber));
    // relations() returns pairs of the related interface and the relation kind. Exactly one Label
    // is expected, and it is the prompt.
    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(nameOf(labels.front().first), "Number:");
}

// An unchanged name follows the label's new text, with the & removed. Once the program sets a name
// with setAccessibleName, later label changes no longer override it.
TEST(QtAccessibility, NamesFollowTheLabelAndWhatTheProgramSays) {
    gui::DialogProc proc;
    QtDialog dialog(sampleTemplate(), nullptr, proc);
    dialog.setText(kPrompt, "&Count:");
    EXPECT_EQ(dialog.accessibleName(kNumber), "Count:");
    dialog.setAccessibleName(kNumber, "How many");
    dialog.setText(kPrompt, "Number:");
    EXPECT_EQ(dialog.accessibleName(kNumber), "How many");
}

// Enter presses the default the program moved; a disabled default takes no
// Enter (the desktop beeps) and sends nothing.
TEST(QtAccessibility, EnterFollowsTheDefaultTheProgramChose) {
    // The proc moves focus to the edit itself and returns false from onInit. It records the id of
    // every ButtonClicked command, so each Enter that presses a button leaves exactly one entry.
    struct Proc : gui::DialogProc {
        bool onInit(gui::Dialog& d) override {
            d.setFocus(kNumber);
            return false;
        }
        void onCommand(gui::Dialog&, int id, int notification) override {
            if (notification == gui::ButtonClicked) pressed.push_back(id);
        }
        std::vector<int> pressed;
    } proc;
    QtDialog dialog(sampleTemplate(), nullptr, proc);
    // A zero-delay timer runs the keys once run()'s loop is going, and end(0) lets run() return.
    // The first Enter presses OK, the template's default. The second presses Apply, after
    // setDefaultButton moves the default. The third, with Apply disabled, sends nothing. That
    // gives {kIdOk, kApply}.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testing::waitActive(dialog.window()));
        QTest::keyClick(dialog.control(kNumber), Qt::Key_Return);
        dialog.setDefaultButton(kApply);
        EXPECT_TRUE(static_cast<QPushButton*>(dialog.control(kApply))->isDefault());
        EXPECT_FALSE(static_cast<QPushButton*>(dialog.control(gui::kIdOk))->isDefault());
        QTest::keyClick(dialog.control(kNumber), Qt::Key_Return);
        dialog.enable(kApply, false);
        QTest::keyClick(dialog.control(kNumber), Qt::Key_Return);
        dialog.end(0);
    });
    dialog.run();
    EXPECT_EQ(proc.pressed, (std::vector<int>{gui::kIdOk, kApply}));
}

// Text after a tab is a hint. The accelerators bind Ctrl+N to command 1, and both Ctrl+Y and
// Ctrl+Shift+Z to command 3. Commands 2 and 4 have no accelerator. textLinesName becomes the name
// of the client area's list.
gui::MainWindowDesc sampleDesc() {
    gui::MainWindowDesc desc;
    desc.title = "Sample";
    desc.clientWidth = 400;
    desc.clientHeight = 200;
    desc.textLinesName = "Settings";
    desc.menu.bar = {gui::MenuItem::popup(
        "&File", {gui::MenuItem::command("&New\tCtrl+N", 1), gui::MenuItem::command("&Picture...\t(320x240)", 2),
                  gui::MenuItem::command("&Redo\tCtrl+Y", 3), gui::MenuItem::command("E&xit", 4)})};
    desc.accelerators = {{gui::Key::N, gui::Ctrl, 1}, {gui::Key::Y, gui::Ctrl, 3}, {gui::Key::Z, gui::Ctrl | gui::Shift, 3}};
    return desc;
}

// onPaint fills the area white and draws line i at x 200, y 20·i, so the two lines land at (200,0)
// and (200,20). paints counts the calls so tests can wait for a repaint to happen.
class ClientProc : public gui::MainWindowProc {
public:
    void onPaint(gui::MainWindow& window, const raster::Rect&) override {
        ++paints;
        window.fillWhite({0, 0, 400, 200});
        for (std::size_t i = 0; i < lines.size(); ++i) window.textOut(200, static_cast<int>(i) * 20, lines[i]);
    }
    std::vector<std::string> lines{"Theme: sky.the", "Music: tune.mod"};
    int paints = 0;
};

TEST(QtAccessibility, MenuItemsAreCalledWithoutTheirHintsAndBindTheirShortcuts) {
    QtBackend backend;
    ClientProc proc;
    auto window = backend.createMainWindow(sampleDesc(), proc);
    // topWidget is the QMainWindow frame, and the casts reach its menu bar; the first bar action
    // is the File popup.
    auto* frame = dynamic_cast<QMainWindow*>(dynamic_cast<QtMainWindow&>(*window).topWidget());
    QMenu* file = frame->menuBar()->actions().front()->menu();
    struct Row {
        const char* name;
        QStringList keys;
    };
    // Names drop the & and everything after the tab. "(320x240)" is not a key, so Picture gets no
    // binding. Redo lists its two accelerators in the order they are declared.
    const std::vector<Row> rows = {{"New", {"Ctrl+N"}},
                                   {"Picture...", {}},
                                   {"Redo", {"Ctrl+Y", "Ctrl+Shift+Z"}},
                                   {"Exit", {}}};
    QAccessibleInterface* menu = accessibleOf(file);
    ASSERT_EQ(menu->childCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        EXPECT_EQ(item->role(), R::MenuItem);
        EXPECT_EQ(nameOf(item), rows[i].name);
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  rows[i].keys);
        EXPECT_EQ(item->parent(), menu);
    }
    // The visible text keeps its hint; a new text is called by its new words.
    EXPECT_EQ(file->actions()[1]->text().toStdString(), "&Picture...\t(320x240)");
    // Items are addressed by command id, so id 3 is the third entry, child(2). Only the accessible
    // name drops the new hint.
    window->setMenuItemText(3, "&Redo Transparency\tCtrl+Y");
    EXPECT_EQ(nameOf(menu->child(2)), "Redo Transparency");
}

// The client area's lines are a list a reader walks, kept as they are drawn;
// a line that changes is said, and the reader's place goes to it.
TEST(QtAccessibility, ClientLinesAreAListThatFollowsTheDrawing) {
    QtBackend backend;
    ClientProc proc;
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    window.show();
    ASSERT_TRUE(testing::waitActive(window.topWidget()));
    ClientLines* lines = window.clientArea()->linesPart();
    ASSERT_NE(lines, nullptr);
    QAccessibleInterface* list = accessibleOf(lines);
    const auto items = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < list->childCount(); ++i) {
            EXPECT_EQ(list->child(i)->role(), R::ListItem);
            names.push_back(nameOf(list->child(i)));
        }
        return names;
    };
    // The list is built from what the window draws, so the test waits until the first paint after
    // show has produced both lines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->childCount() == 2; }));
    EXPECT_EQ(list->role(), R::List);
    EXPECT_EQ(nameOf(list), "Settings");
    EXPECT_EQ(items(), (std::vector<std::string>{"Theme: sky.the", "Music: tune.mod"}));
    // The only thing to focus in the window: Tab and activation land on it.
    EXPECT_TRUE(lines->hasFocus());
    EXPECT_EQ(list->focusChild(), list->child(0));

    QTest::keyClick(lines, Qt::Key_Down);
    EXPECT_EQ(list->focusChild(), list->child(1));
    QTest::keyClick(lines, Qt::Key_Home);
    EXPECT_EQ(list->focusChild(), list->child(0));

    // A command redraws: the fill takes every line away and the drawing puts
    // them back; the reader's place goes to the line that changed.
    proc.lines = {"Theme: sky.the", "Music: song.mod"};
    window.fillWhite({0, 0, 400, 200});
    window.textOut(200, 0, proc.lines[0]);
    window.textOut(200, 20, proc.lines[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return items().back() == "Music: song.mod"; }));
    EXPECT_EQ(list->focusChild(), list->child(1));
    EXPECT_EQ(list->child(1)->rect().topLeft(), window.clientArea()->mapToGlobal(QPoint(200, 20)));
    // A paint draws the same again and leaves the place alone.
    QTest::keyClick(lines, Qt::Key_Up);
    window.invalidate({0, 0, 400, 200});
    const int paints = proc.paints;
    ASSERT_TRUE(QTest::qWaitFor([&] { return proc.paints > paints; }));
    QTest::qWait(20);
    EXPECT_EQ(items(), (std::vector<std::string>{"Theme: sky.the", "Music: song.mod"}));
    EXPECT_EQ(list->focusChild(), list->child(0));
}

TEST(QtAccessibility, APictureIsAnImageThatSaysWhatItShows) {
    QtBackend backend;
    ClientProc proc;
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    // The picture's image size comes from the 160 by 120 rectangle. Describing it again changes
    // the description on the same interface rather than making a new part.
    window.describePicture({0, 0, 160, 120}, "Preview", "A blue sky.");
    QAccessibleInterface* picture = accessibleOf(window.clientArea()->picturePart());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), R::Graphic);
    EXPECT_EQ(nameOf(picture), "Preview");
    EXPECT_EQ(picture->text(QAccessible::Description).toStdString(), "A blue sky.");
    ASSERT_NE(picture->imageInterface(), nullptr);
    EXPECT_EQ(picture->imageInterface()->imageSize(), QSize(160, 120));
    // It comes first among the client area's parts, before the lines.
    EXPECT_EQ(accessibleOf(window.clientArea())->child(0), picture);
    EXPECT_EQ(accessibleOf(window.clientArea())->child(1)->role(), R::List);
    window.describePicture({0, 0, 160, 120}, "Preview", "A red sky.");
    EXPECT_EQ(picture->text(QAccessible::Description).toStdString(), "A red sky.");
}

// Fills and text take the desktop's colours, and new colours repaint everything.
TEST(QtDesktopColours, TheClientAreaFollowsThePalette) {
    QtBackend backend;
    ClientProc proc;
    auto made = backend.createMainWindow(sampleDesc(), proc);
    auto& window = dynamic_cast<QtMainWindow&>(*made);
    window.show();
    ClientArea* client = window.clientArea();
    ASSERT_TRUE(QTest::qWaitFor([&] { return proc.paints > 0; }));
    // The point (5,150) lies left of x 200 and below both lines, so it shows only the fill colour.
    EXPECT_EQ(client->picture().pixelColor(5, 150), QColor(Qt::white)) << "a light desktop: white";

    // Changing Base and Text must be enough to cause a repaint, which the test waits for through
    // paints.
    QPalette dark = client->palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 36));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    const int paints = proc.paints;
    client->setPalette(dark);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proc.paints > paints; }));
    const QImage& picture = client->picture();
    EXPECT_EQ(picture.pixelColor(5, 150), QColor(30, 30, 36));
    bool lightInk = false;
    for (int x = 200; x < 300 && !lightInk; ++x) {
        for (int y = 0; y < 15; ++y) lightInk = lightInk || picture.pixelColor(x, y).lightness() > 150;
    }
    EXPECT_TRUE(lightInk) << "the text reads light on dark";
}

}  // namespace
}  // namespace vnk::qt
