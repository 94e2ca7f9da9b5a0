/*
 * Runs the editor shell on the real Qt backend in a fresh game folder and drives it as a user
 * would: through menus and shortcuts, modal dialogs answered from whenModalShown handlers, files
 * dropped on the window, and a second run that shares the settings file. Each handler must be
 * registered before the call that opens its dialog, because that call blocks until the dialog
 * closes. The checks read widgets directly: menu actions by their text, dialog widgets by kind and
 * geometry, and the client area's picture. They also read the theme and frame held in
 * shell->objects.
 */
#include "apps/mendrit/document/recent_themes.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/main_window_proc.h"
#include "apps/mendrit/shell/menu_state.h"
#include "core/scene/preview_renderer.h"
#include "core/theme/theme_file.h"
#include "platform/gui/backend.h"
#include "platform/image_io/qt_picture_codec.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/qt/qt_main_window.h"
#include "tests/support/kit_checker.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/support/qt/qt_test_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace vnk::mendrit::testing {
namespace {

using qt::QtBackend;
using qt::QtDialog;
using qt::QtMainWindow;
using qt::testing::waitActive;
using qt::testing::whenModalShown;

// The editor on the real Qt backend, in a fresh game folder.
class EditorQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from a laid-out game folder and a shell whose main window must be up
        // and active before any key is sent.
        layOutGameFolder({});
        shell = std::make_unique<EditorShell>(vnk::testing::kitChecker());
        ASSERT_TRUE(shell->openMainWindow());
        window = dynamic_cast<QtMainWindow*>(shell->window());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(waitActive(window->topWidget()));
    }
    void TearDown() override { shell.reset(); }

    // Every command item of the menu bar as Qt shows it (hidden ones left out): text and enabled.
    std::map<std::string, bool> menuStates() const {
        // Keyed by the action's full text, mnemonic '&' and tab-separated shortcut included, such
        // as "&New\tCtrl+N"; two actions with the same text would leave only the last one's state.
        std::map<std::string, bool> states;
        auto* frame = dynamic_cast<QMainWindow*>(window->topWidget());
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                // Submenus are walked rather than recorded, and separators and hidden actions are
                // left out.
                if (action->menu()) {
                    walk(action->menu());
                } else if (!action->isSeparator() && action->isVisible()) {
                    states[action->text().toStdString()] = action->isEnabled();
                }
            }
        };
        for (QAction* action : frame->menuBar()->actions()) walk(action->menu());
        return states;
    }

    TempGameFolder folder;
    QtBackend backend;
    std::unique_ptr<EditorShell> shell;
    QtMainWindow* window = nullptr;
};

TEST_F(EditorQtTest, MenuBarShowsEveryItemWithTheStatesOfTheEditor) {
    auto* frame = dynamic_cast<QMainWindow*>(window->topWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Vornak Theme Editor");
    // The client area is 640 by 310, the size the headless panel tests also use.
    EXPECT_EQ(window->clientWidget()->size(), QSize(640, 310));
    std::vector<std::string> bar;
    for (QAction* action : frame->menuBar()->actions()) bar.push_back(action->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&Theme", "&View", "&Graphics", "&Media", "&Extra", "&Help"}));

    const auto states = menuStates();
    // The 21 classic commands, Import Picture, Check Theme, Export Theme Package, Undo, Redo and Listen; no
    // recent theme yet.
    EXPECT_EQ(states.size(), 27u);
    const std::vector<std::string> usable{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Exit\tEsc", "&Help Topics\tF1",
                                          "&About VNK Theme Editor"};
    const std::vector<std::string> historyItems{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y"};
    for (const auto& [text, enabled] : states) {
        // Before any theme exists only these five items are enabled; every other item must be
        // grayed.
        const bool expected = std::find(usable.begin(), usable.end(), text) != usable.end();
        EXPECT_EQ(enabled, expected) << text;
    }

    // With commands enabled and the theme marked saved, every item is enabled except Save, Export
    // Theme Package and the two history items.
    enableThemeCommands(shell->objects, true);
    markThemeSaved(shell->objects);
    // No theme is named, so there is nothing to export yet, and no history.
    const std::string exportPackage = "E&xport Theme Package...";
    for (const auto& [text, enabled] : menuStates()) {
        const bool history = std::find(historyItems.begin(), historyItems.end(), text) != historyItems.end();
        EXPECT_EQ(enabled, text != "&Save\tCtrl+S" && text != exportPackage && !history) << text;
    }
    // A change enables Save, but Export Theme Package stays grayed because no theme is named.
    markThemeChanged(shell->objects);
    EXPECT_FALSE(menuStates().at(exportPackage));
    EXPECT_TRUE(menuStates().at("&Save\tCtrl+S"));
    EXPECT_TRUE(menuStates().at("&Change Level"));
    EXPECT_TRUE(menuStates().at("&Game Over"));
}

TEST_F(EditorQtTest, GrayedShortcutDoesNothingEnabledOneActs) {
    QWidget* frame = window->topWidget();
    // A stand-in viewer that leaves a mark each time Full Screen starts it.
    std::ofstream(folder.path() + "/EditFiles/fullscrn.exe") << "#!/bin/sh\necho \"$@\" >> viewer-ran\n";
    // owner_all makes the script executable. The script appends its arguments to viewer-ran in the
    // directory it runs in, so the file shows whether the viewer started and with what arguments.
    fs::permissions(folder.path() + "/EditFiles/fullscrn.exe", fs::perms::owner_all);

    // Save is grayed: Ctrl+S must not reach the save, which would complain
    // that there is no theme; Full Screen is grayed: no viewer starts.
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(frame, Qt::Key_Return, Qt::AltModifier);
    // Lets any work queued by the two keys run before checking that no message box or viewer
    // appeared.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(fs::exists(folder.path() + "/EditFiles/viewer-ran"));

    // Enabled, the same key starts the viewer with the frame file.
    enableThemeCommands(shell->objects, true);
    QTest::keyClick(frame, Qt::Key_Return, Qt::AltModifier);
    const auto ran = readBytes(folder.path() + "/EditFiles/viewer-ran");
    // One run, with the frame file temp.raw as its only argument.
    EXPECT_EQ(std::string(ran.begin(), ran.end()), "temp.raw\n");
    base::setCurrentDirectory(folder.path());
    enableThemeCommands(shell->objects, false);

    enableThemeCommands(shell->objects, true);
    markThemeChanged(shell->objects);
    std::string shown;
    whenModalShown([&](QWidget* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) shown = message->text().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Save is now enabled, but no theme file is named, so Save reports that a theme must be
    // created first.
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shown, "You must create a new theme before saving.");
}

TEST_F(EditorQtTest, PreviewOnScreenIsTheFramesScreenColours) {
    writeRaw("bg.raw", 320 * 240, 200, 100, 40);
    writeRaw("glass.raw", 100 * 200, 10, 250, 250);
    theme::Theme& theme = shell->objects.theme;
    theme.names.themeFile = "Screen.the";
    ASSERT_TRUE(theme.setBackground("bg.raw"));
    ASSERT_TRUE(theme.setGameWindow("glass.raw"));
    renderPreview(shell->objects);

    // picture is what the client widget shows; surface is the frame's own surface.
    const QImage& picture = window->clientArea()->picture();
    const raster::Surface& surface = shell->objects.frame.surface();
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Each of the 320 by 240 frame pixels, passed through screenColor, must equal both the
            // frame surface and the on-screen picture. ASSERT stops at the first mismatch instead
            // of reporting up to 76,800 failures.
            const raster::Pixel16 p = shell->objects.frame.pixels()[y * 320 + x];
            ASSERT_EQ(surface.at(x, y), raster::screenColor(p));
            // The OR forces the alpha byte to opaque before comparing with screenColor.
            ASSERT_EQ(picture.pixel(x, y) | 0xFF000000u, raster::screenColor(p)) << x << "," << y;
        }
    }
    // The panel beside the preview is white text space, not frame.
    EXPECT_EQ(picture.pixel(639, 0) | 0xFF000000u, raster::kWhite);
}

// Builds a template on the Qt backend and hands the built dialog to a check.
class ProbeProc : public gui::DialogProc {
public:
    // Holds the check that is run on the built dialog.
    explicit ProbeProc(std::function<void(QtDialog&)> check) : check_(std::move(check)) {}
    bool onInit(gui::Dialog& dialog) override {
        // Runs during init, once the controls have been built from the template; end(0) then
        // closes the dialog so runDialog returns with no input.
        check_(dynamic_cast<QtDialog&>(dialog));
        dialog.end(0);
        return false;
    }

private:
    std::function<void(QtDialog&)> check_;
};

// Text shown by a button, label or line edit; any other widget gives an empty string.
std::string widgetText(QWidget* widget) {
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) return b->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(widget)) return l->text().toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(widget)) return e->text().toStdString();
    return {};
}

TEST_F(EditorQtTest, EachDialogIsBuiltFromItsTemplate) {
    for (const gui::DialogTemplate* t : {&newThemeTemplate(), &transparencyTemplate(), &fontOptionsTemplate(),
                                         &descriptionTemplate(), &startingVolumeTemplate()}) {
        SCOPED_TRACE(t->name);
        ProbeProc probe([&](QtDialog& d) {
            EXPECT_EQ(d.window()->windowTitle().toStdString(), t->caption);
            EXPECT_EQ(d.window()->objectName().toStdString(), t->name);
            // The dialog's size and each control's geometry are the template's dialog units,
            // converted by the dialog's own units object.
            EXPECT_EQ(d.window()->size(), QSize(d.units().toPixelsX(t->width), d.units().toPixelsY(t->height)));
            for (const gui::ControlTemplate& c : t->controls) {
                QWidget* widget = d.control(c.id);
                ASSERT_NE(widget, nullptr) << c.id;
                EXPECT_EQ(widget->geometry(), d.units().toPixels(c.x, c.y, c.width, c.height)) << c.id;
                switch (c.kind) {
                case gui::ControlKind::PushButton:
                case gui::ControlKind::DefaultPushButton: {
                    auto* button = qobject_cast<QPushButton*>(widget);
                    ASSERT_NE(button, nullptr) << c.id;
                    EXPECT_EQ(button->text().toStdString(), c.text);
                    // Only a DefaultPushButton template becomes the default button.
                    EXPECT_EQ(button->isDefault(), c.kind == gui::ControlKind::DefaultPushButton) << c.id;
                    break;
                }
                case gui::ControlKind::Edit:
                    // Multi-line edits become QPlainTextEdit; single-line edits have a validator
                    // exactly when their style carries DigitsOnly.
                    if (c.style & gui::MultiLine) {
                        EXPECT_NE(qobject_cast<QPlainTextEdit*>(widget), nullptr) << c.id;
                    } else {
                        auto* edit = qobject_cast<QLineEdit*>(widget);
                        ASSERT_NE(edit, nullptr) << c.id;
                        EXPECT_EQ(edit->validator() != nullptr, (c.style & gui::DigitsOnly) != 0) << c.id;
                    }
                    break;
                case gui::ControlKind::ListBox: EXPECT_NE(qobject_cast<QListWidget*>(widget), nullptr) << c.id; break;
                case gui::ControlKind::Text: {
                    std::string expected = c.text;
                    EXPECT_EQ(widgetText(widget), expected) << c.id;
                    break;
                }
                // Other control kinds are checked only for existence and geometry.
                default: break;
                }
            }
        });
        // Runs modally; ProbeProc ends the dialog from onInit.
        gui::runDialog(*t, window, probe);
    }
}

// FONTOPTIONS on the real dialog: its colour source follows the notifications
// Qt sends, those of filling the boxes included.
TEST_F(EditorQtTest, FontOptionsColourSourceFollowsRealNotifications) {
    enableThemeCommands(shell->objects, true);
    markThemeSaved(shell->objects);
    theme::Theme& theme = shell->objects.theme;
    theme.names.themeFile = "Fonts.the";
    theme.setFontColor(4242);

    whenModalShown([&](QWidget* top) {
        auto* dialog = qobject_cast<QDialog*>(top);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName().toStdString(), "FONTOPTIONS");
        std::vector<QPushButton*> applies;
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == "Apply") applies.push_back(b);
        }
        // Sorting by y puts the font colour's Apply first and the shadow colour's second; the two
        // edits are sorted the same way.
        std::sort(applies.begin(), applies.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        ASSERT_EQ(applies.size(), 2u);
        auto edits = dialog->findChildren<QLineEdit*>();
        std::sort(edits.begin(), edits.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        ASSERT_EQ(edits.size(), 2u);
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        // The list holds 16 colours.
        EXPECT_EQ(list->count(), 16);

        // Opened and applied at once: the number shown is the colour applied.
        QTest::mouseClick(applies[0], Qt::LeftButton);
        // Applying right after opening commits the colour shown, 4242, and marks the theme
        // unsaved.
        EXPECT_EQ(theme.getFontColor(), 4242);
        EXPECT_FALSE(theme.themeSaved);

        // A pick in the list, then Apply: the list's colour, written into the box.
        const QRect row = list->visualItemRect(list->item(3));
        // A click on row 3 makes the list the colour source, so Apply then writes 16904 into both
        // the theme and the box.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseClick(applies[0], Qt::LeftButton);
        EXPECT_EQ(theme.getFontColor(), 16904) << "Dark Gray";
        EXPECT_EQ(edits[0]->text().toStdString(), "16904");

        // Typing makes the box the source again.
        edits[1]->setFocus();
        // Typing in the shadow box makes the box the source again, so its Apply takes 1234.
        edits[1]->selectAll();
        QTest::keyClicks(edits[1], "1234");
        QTest::mouseClick(applies[1], Qt::LeftButton);
        EXPECT_EQ(theme.getFontShadowColor(), 1234);

        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Opens FONTOPTIONS through the command; the handler runs while this call blocks.
    dispatchCommand(*shell, kCmdFontOptions);
}

// A theme file "N.the" in themes/N/ of the game folder, with no media.
std::string writeThemeFileFor(const std::string& gameFolder, const std::string& name) {
    // An empty record with only the theme-file name field set, within kNameFieldWidth.
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setNameFieldText(record.themeFile, theme::kNameFieldWidth, name + ".the");
    const std::string folder = gameFolder + "/themes/" + name;
    fs::create_directories(folder);
    EXPECT_TRUE(theme::writeThemeFile(folder + "/" + name + ".the", record));
    // Returns the full path, which dropOn and the recent list use.
    return folder + "/" + name + ".the";
}

// Files dragged from a file manager and let go over the window; what the drop
// brings up runs before this returns.
void dropOn(QWidget* frame, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPointF at(100, 100);
    // The enter event must be accepted, or Qt does not deliver the drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    ASSERT_TRUE(drop.isAccepted());
    QApplication::processEvents();
}

TEST_F(EditorQtTest, DroppedFilesDoWhatTheirCommandsDo) {
    image_io::QtPictureCodec codec;
    QWidget* frame = window->topWidget();
    const std::string themeFile = writeThemeFileFor(folder.path(), "Aurora");
    const std::string themeFolder = folder.path() + "/themes/Aurora/";

    // A theme file opens as Theme > Open does.
    dropOn(frame, themeFile);
    theme::Theme& theme = shell->objects.theme;
    // The dropped file opens as the current theme, saved, with the theme commands enabled.
    EXPECT_EQ(theme.getThemeFileName(), "Aurora.the");
    EXPECT_TRUE(theme.themeSaved);
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdBackground));

    // A .raw of the background's size, in the theme's folder: as if chosen.
    writeRaw(themeFolder + "bg.raw", 320 * 240, 0, 0, 248);
    // A .raw file of background size inside the theme folder is taken as the background with no
    // dialog. The frame's first pixel becomes 0x001F, the blue field of a 5-6-5 pixel.
    dropOn(frame, themeFolder + "bg.raw");
    EXPECT_EQ(theme.names.background, "bg.raw");
    EXPECT_EQ(shell->objects.frame.pixels()[0], 0x001F);
    EXPECT_FALSE(theme.themeSaved);

    // A PNG: Import Picture with it, answered here.
    fs::create_directories(folder.path() + "/paint");
    QImage png(320, 240, QImage::Format_ARGB32);
    png.fill(QColor(255, 0, 0));
    ASSERT_TRUE(png.save(QString::fromStdString(folder.path() + "/paint/sky.png"), "PNG"));
    std::string dialogName;
    whenModalShown([&](QWidget* top) {
        dialogName = top->objectName().toStdString();
        for (auto* button : top->findChildren<QPushButton*>()) {
            // Presses Import and keeps the dialog's other choices as they are.
            if (button->text() == "&Import") QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    dropOn(frame, folder.path() + "/paint/sky.png");
    EXPECT_EQ(dialogName, "IMPORTPICTURE");
    EXPECT_EQ(theme.names.background, "sky.raw");
    EXPECT_TRUE(fs::exists(themeFolder + "sky.raw"));
    // The import writes sky.raw into the theme folder and uses it as the background; 0xF800 is the
    // red field of a 5-6-5 pixel.
    EXPECT_EQ(shell->objects.frame.pixels()[0], 0xF800);

    // Anything else: one message saying what can be dropped.
    writeBytes(folder.path() + "/notes.txt", {'h', 'i'});
    std::string shown;
    whenModalShown([&](QWidget* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) shown = message->text().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    dropOn(frame, folder.path() + "/notes.txt");
    // rfind at position 0 checks only that the message starts with this text.
    EXPECT_EQ(shown.rfind("\"notes.txt\" cannot be dropped here.\n\nDrop one file at a time", 0), 0u) << shown;
    // The refused drop leaves the background as it was.
    EXPECT_EQ(theme.names.background, "sky.raw");
}

TEST_F(EditorQtTest, RecentThemesOutliveTheEditor) {
    const std::string aurora = writeThemeFileFor(folder.path(), "Aurora");
    const std::string dusk = writeThemeFileFor(folder.path(), "Dusk");
    dropOn(window->topWidget(), aurora);
    dropOn(window->topWidget(), dusk);
    EXPECT_EQ(shell->objects.theme.getThemeFileName(), "Dusk.the");
    // The recent-theme list is kept in this file under the folder's config home.
    const std::string settings = folder.configHome() + "/vornak-theme-kit/mendrit.cfg";
    ASSERT_TRUE(fs::exists(settings));

    // A second run of the editor, the same settings file.
    shell.reset();
    // The second shell starts in the game folder and reads the same settings file.
    base::setCurrentDirectory(folder.path());
    shell = std::make_unique<EditorShell>(vnk::testing::kitChecker());
    ASSERT_TRUE(shell->openMainWindow());
    window = dynamic_cast<QtMainWindow*>(shell->window());
    ASSERT_TRUE(waitActive(window->topWidget()));
    const auto states = menuStates();
    // Most recent first: Dusk, dropped last, is &1 and Aurora is &2.
    EXPECT_TRUE(states.count("&1 themes/Dusk/Dusk.the"));
    EXPECT_TRUE(states.count("&2 themes/Aurora/Aurora.the"));
    EXPECT_EQ(states.size(), 29u);  // with Export Theme Package and Listen: the two recent themes shown, the other two hidden

    // Picked from the menu, the older one opens and goes first.
    auto* frame = dynamic_cast<QMainWindow*>(window->topWidget());
    QAction* second = nullptr;
    // Searches the first menu, Theme, for the second recent item.
    for (QAction* action : frame->menuBar()->actions().first()->menu()->actions()) {
        if (action->text() == "&2 themes/Aurora/Aurora.the") second = action;
    }
    ASSERT_NE(second, nullptr);
    // Triggering the item opens Aurora and moves it to the front of the recent list.
    second->trigger();
    EXPECT_EQ(shell->objects.theme.getThemeFileName(), "Aurora.the");
    EXPECT_EQ(shell->recent.paths(), (std::vector<std::string>{aurora, dusk}));
}

TEST_F(EditorQtTest, ColourDialogAnswerGoesIntoTheBoxRounded) {
    enableThemeCommands(shell->objects, true);
    shell->objects.theme.names.themeFile = "Ink.the";
    std::string boxText;
    // Records the colour the picker opened with.
    QColor startedAt;
    whenModalShown([&](QWidget* top) {
        auto* dialog = qobject_cast<QDialog*>(top);
        ASSERT_NE(dialog, nullptr);
        std::vector<QPushButton*> chooses;
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == "Choose...") chooses.push_back(b);
        }
        std::sort(chooses.begin(), chooses.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        auto edits = dialog->findChildren<QLineEdit*>();
        std::sort(edits.begin(), edits.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        ASSERT_EQ(chooses.size(), 2u);
        ASSERT_EQ(edits.size(), 2u);
        // The colour picker is a second modal opened from inside the Font Options handler, so its
        // handler is registered before Choose... is clicked.
        whenModalShown([&](QWidget* colours) {
            auto* picker = qobject_cast<QColorDialog*>(colours);
            ASSERT_NE(picker, nullptr);
            startedAt = picker->currentColor();
            picker->setCurrentColor(QColor(200, 100, 50));
            picker->accept();
        });
        QTest::mouseClick(chooses[0], Qt::LeftButton);
        boxText = edits[0]->text().toStdString();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dispatchCommand(*shell, kCmdFontOptions);
    // The picker opens at the current font colour, 65504 when unset, as a screen colour.
    EXPECT_EQ(startedAt.rgb() | 0xFF000000u, raster::screenColor(65504));
    // In 5-6-5, 24 * 2048 + 25 * 32 + 6 = 49152 + 800 + 6 = 49958.
    EXPECT_EQ(boxText, "49958");  // 200, 100, 50 to 24, 25, 6 in 5-6-5, rounded
}

// The keyboard's way through FONTOPTIONS, and Choose..., each reach the theme
// as a mouse pick and Apply do.
TEST_F(EditorQtTest, FontOptionsKeyboardPickAndChosenColourReachTheTheme) {
    enableThemeCommands(shell->objects, true);
    markThemeSaved(shell->objects);
    theme::Theme& theme = shell->objects.theme;
    theme.names.themeFile = "Keys.the";
    theme.setFontColor(4242);
    int picked = -1;
    whenModalShown([&](QWidget* top) {
        auto* dialog = qobject_cast<QDialog*>(top);
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        std::vector<QPushButton*> applies;
        QPushButton* choose = nullptr;
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == "Apply") applies.push_back(b);
            if (b->text() == "Choose..." && (!choose || b->y() < choose->y())) choose = b;
        }
        std::sort(applies.begin(), applies.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        ASSERT_EQ(applies.size(), 2u);
        ASSERT_NE(choose, nullptr);

        // The dialog's own focus: the offscreen platform may leave the application's with the main window.
        const auto tab = [dialog] { QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab); };
        // Tabs from the dialog's own focus widget, at most 20 times, so a control that Tab never
        // reaches fails the assert instead of looping forever.
        for (int i = 0; i < 20 && dialog->focusWidget() != list; ++i) tab();
        ASSERT_EQ(dialog->focusWidget(), list);
        // Four Down presses move the current row; that row's palette value is what Apply must
        // store.
        for (int i = 0; i < 4; ++i) QTest::keyClick(list, Qt::Key_Down);
        picked = list->currentRow();
        ASSERT_GE(picked, 0);
        for (int i = 0; i < 20 && dialog->focusWidget() != applies[0]; ++i) tab();
        ASSERT_EQ(dialog->focusWidget(), applies[0]);
        // Space presses the focused Apply, as a keyboard user would.
        QTest::keyClick(applies[0], Qt::Key_Space);
        EXPECT_EQ(theme.getFontColor(), theme.palette()[picked].value) << theme.palette()[picked].name;

        whenModalShown([&](QWidget* colours) {
            auto* picker = qobject_cast<QColorDialog*>(colours);
            ASSERT_NE(picker, nullptr);
            picker->setCurrentColor(QColor(200, 100, 50));
            picker->accept();
        });
        // Choose... applies the chosen colour at once, with no Apply, and the preview's font
        // follows.
        QTest::mouseClick(choose, Qt::LeftButton);
        EXPECT_EQ(theme.getFontColor(), 49958) << "applied with no Apply";
        EXPECT_EQ(shell->objects.font.color(), 49958) << "the preview composed with it";
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dispatchCommand(*shell, kCmdFontOptions);
    EXPECT_EQ(theme.getFontColor(), 49958);
    // One Undo brings back the colour applied from the list, so Choose... counts as a single undo
    // step of its own.
    dispatchCommand(*shell, kCmdUndo);
    EXPECT_EQ(theme.getFontColor(), theme.palette()[picked].value);
}

}  // namespace
}  // namespace vnk::mendrit::testing
