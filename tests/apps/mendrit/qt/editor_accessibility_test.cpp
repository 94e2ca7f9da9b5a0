/*
 * Runs the editor on the Qt backend with a new theme "Sky" and checks what assistive technology is
 * told through QAccessible. The checks cover each dialog's controls by role and name in template
 * order, the control focused when a dialog opens, the menu items with their key bindings, and the
 * client area's two parts. A modal dialog blocks inside the call that opens it. Each test
 * therefore registers a whenModalShown handler first; the handler inspects the dialog, acts on it
 * and closes it, and only then does the opening call return. The later tests follow a theme change
 * into the preview's description, the settings list and a dark palette.
 */
#include "apps/mendrit/document/theme_workspace.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/description_dialog.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/font_options_dialog.h"
#include "apps/mendrit/shell/import_picture.h"
#include "apps/mendrit/shell/listen_dialog.h"
#include "apps/mendrit/shell/main_menu.h"
#include "apps/mendrit/shell/new_theme_dialog.h"
#include "apps/mendrit/shell/starting_volume_dialog.h"
#include "apps/mendrit/shell/transparency_dialog.h"
#include "apps/mendrit/shell/which_sound_dialog.h"
#include "core/raster/frame_buffer.h"
#include "platform/image_io/qt_picture_codec.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/support/qt/qt_accessibility_check.h"
#include "tests/support/qt/qt_test_app.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace vnk::mendrit::testing {
namespace {

using qt::QtDialog;
using qt::QtMainWindow;
using qt::testing::SpokenControl;
using R = QAccessible::Role;

// The editor on the Qt backend with a new theme "Sky".
class EditorAccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game folder is laid out before the shell is built and its main window opened.
        layOutGameFolder({});
        shell = std::make_unique<EditorShell>(vnk::testing::kitChecker());
        ASSERT_TRUE(shell->openMainWindow());
        window = dynamic_cast<QtMainWindow*>(shell->window());
        ASSERT_NE(window, nullptr);
        // Keys sent before the window is active could go elsewhere, so setup waits until it is.
        ASSERT_TRUE(qt::testing::waitActive(window->topWidget()));
        // New tells where the theme goes.
        qt::testing::whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        // newTheme opens the New dialog modally; the handler registered just above answers it with
        // Return.
        newTheme(shell->objects, "Sky");
    }
    // Destroys the shell, and with it the editor's window, before the backend, codec and folder
    // members are destroyed.
    void TearDown() override { shell.reset(); }

    // Opens a dialog, hands it to `check` once it is up, then leaves it with Esc.
    void inspect(const std::function<void()>& open, const std::function<void(QtDialog&)>& check) {
        // Set only inside the handler, so a dialog that never opens fails the EXPECT at the end
        // instead of passing silently.
        bool seen = false;
        qt::testing::whenModalShown([&](QWidget* top) {
            auto* shown = dynamic_cast<qt::DialogWindow*>(top);
            ASSERT_NE(shown, nullptr);
            seen = true;
            // The checks run while the dialog is up and its controls exist; Esc then closes it so
            // that open() can return.
            check(shown->dialog());
            QTest::keyClick(top, Qt::Key_Escape);
        });
        open();
        EXPECT_TRUE(seen);
    }

    QAccessibleInterface* accessibleOf(QObject* object) const { return QAccessible::queryAccessibleInterface(object); }
    std::vector<std::string> settingsLines() const {
        // Each child of the settings list's accessible interface is one line, and its Name is that
        // line's text.
        QAccessibleInterface* list = accessibleOf(window->clientArea()->linesPart());
        std::vector<std::string> lines;
        for (int i = 0; i < list->childCount(); ++i) lines.push_back(list->child(i)->text(QAccessible::Name).toStdString());
        return lines;
    }
    std::string previewWords() const {
        // The preview's words are its accessible Description; its Name stays "Preview of the game
        // screen".
        return accessibleOf(window->clientArea()->picturePart())->text(QAccessible::Description).toStdString();
    }

    TempGameFolder folder;
    qt::QtBackend backend;
    image_io::QtPictureCodec codec;
    std::unique_ptr<EditorShell> shell;
    QtMainWindow* window = nullptr;
};

// A static text is called by the text it shows; these are long.
constexpr const char* kOwnText = "";

// Listen: the volumes' line, then a row for the music and each sound, then Close.
std::vector<SpokenControl> listenControls() {
    // Listen's template starts with a static text named by what it shows, then has five controls
    // per media row.
    std::vector<SpokenControl> controls{{R::StaticText, kOwnText}};
    for (const MediaRow& row : kMediaRows) {
        std::string label = row.label;
        // Removes the first '&' so the expected name is the label without its mnemonic marker, as
        // a reader speaks it.
        label.erase(label.find('&'), 1);
        controls.push_back({R::StaticText, label});
        controls.push_back({R::StaticText, kOwnText});
        // Play and Stop buttons are named after their row, "Play " followed by row.name.
        controls.push_back({R::Button, std::string("Play ") + row.name});
        controls.push_back({R::Button, std::string("Stop ") + row.name});
        controls.push_back({R::StaticText, kOwnText});
    }
    // Close follows the last row.
    controls.push_back({R::Button, "Close"});
    return controls;
}

TEST_F(EditorAccessibilityTest, EveryDialogNamesEachControlAndOpensWhereTypingGoes) {
    // This 64 by 48 picture is what the import dialog reports as "Size found: 64 x 48".
    fs::create_directories(folder.path() + "/paint");
    QImage png(64, 48, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString(folder.path() + "/paint/sky.png"), "PNG"));
    EditorObjects& objects = shell->objects;

    struct DialogCase {
        const gui::DialogTemplate& dialogTemplate;
        std::function<void()> open;
        // Id of the control that must hold keyboard focus when the dialog opens.
        int focus;
        std::vector<SpokenControl> controls;  // in template order
    };
    const std::vector<DialogCase> cases = {
        {newThemeTemplate(),
         [&] { runNewThemeDialog(objects); },
         kNewThemeName,
         {{R::Button, "OK"}, {R::Button, "Cancel"}, {R::StaticText, kOwnText}, {R::EditableText, "Theme name"}}},
        {transparencyTemplate(),
         [&] { runTransparencyDialog(objects); },
         kLevelValue,
         {{R::Button, "Apply"},
          {R::Button, "Ok"},
          {R::StaticText, kOwnText},
          {R::EditableText, "Transparency level (0 to 255)"}}},
        {fontOptionsTemplate(),
         [&] { runFontOptionsDialog(objects); },
         kFontColorValue,
         {{R::StaticText, "Click here when you're done:"},
          {R::Button, "OK"},
          {R::List, "Colours"},
          {R::StaticText, kOwnText},
          {R::EditableText, "Font colour"},
          {R::StaticText, "Font Color:"},
          {R::EditableText, "Shadow colour"},
          {R::Button, "Apply font colour"},
          {R::Button, "Apply shadow colour"},
          {R::StaticText, "Font Shadow Color:"},
          {R::StaticText, "Use Font Shadow?"},
          {R::Button, "Yes"},
          {R::Button, "No"},
          {R::Button, "Choose font colour..."},
          {R::Button, "Choose shadow colour..."},
          {R::StaticText, "Font colour sample: Yellow"},
          {R::StaticText, "Shadow colour sample: Black"}}},
        {descriptionTemplate(),
         [&] { runDescriptionDialog(objects); },
         kDescriptionText,
         {{R::Button, "OK"}, {R::Button, "Cancel"}, {R::EditableText, "Description"}, {R::StaticText, kOwnText}}},
        {startingVolumeTemplate(),
         [&] { runStartingVolumeDialog(objects); },
         kMusicVolumeValue,
         {{R::Button, "OK"},
          {R::Button, "Cancel"},
          {R::StaticText, "Set the starting volume for the music and sound for this theme."},
          {R::EditableText, "Music volume (0 to 64)"},
          {R::EditableText, "Sound volume (0 to 64)"},
          {R::StaticText, "Music (0 - 64):"},
          {R::StaticText, "Sound (0 - 64):"}}},
        {importPictureTemplate(),
         [&] { importPictureFile(*shell, folder.path() + "/paint/sky.png"); },
         kImportAsBackground,
         {{R::StaticText, "Picture: sky.png"},
          {R::Grouping, "Use it as"},
          {R::RadioButton, "Background (320 x 240)", "Use it as"},
          {R::RadioButton, "Blocks (70 x 10)", "Use it as"},
          {R::RadioButton, "Transparent Game Window (100 x 200)", "Use it as"},
          {R::Grouping, "Make it fit"},
          {R::RadioButton, "Fit: all of it, bars around it", "Make it fit"},
          {R::RadioButton, "Fill: covers it, keeps the centre", "Make it fit"},
          {R::RadioButton, "Stretch: all of it, out of shape", "Make it fit"},
          {R::RadioButton, "Crop: the centre at its own size", "Make it fit"},
          {R::StaticText, "Bars:"},
          {R::StaticText, "Bar colour sample"},
          {R::Button, "Bar colour..."},
          {R::StaticText, "Size found: 64 x 48"},
          {R::StaticText, "Size needed: 320 x 240"},
          {R::Graphic, "Preview of the imported picture"},
          {R::StaticText, kOwnText},
          {R::Button, "Import"},
          {R::Button, "Cancel"}}},
        {whichSoundTemplate(),
         [&] { askWhichSound(objects, "boom.wav"); },
         kWhichSoundList,
         {{R::StaticText, "Which of the theme's sounds is \"boom.wav\"?"},
          {R::StaticText, "Sound of the theme:"},
          {R::List, "Sound of the theme:"},
          {R::Button, "OK"},
          {R::Button, "Cancel"}}},
        {listenTemplate(),
         [&] { runListenDialog(*shell); },
         gui::kIdOk,
         listenControls()},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.dialogTemplate.name);
        inspect(c.open, [&](QtDialog& dialog) {
            const auto& controls = c.dialogTemplate.controls;
            // The expected list must match the template one for one, so a control added to a
            // template without an entry here fails.
            ASSERT_EQ(controls.size(), c.controls.size());
            for (std::size_t i = 0; i < controls.size(); ++i) {
                SpokenControl expected = c.controls[i];
                // For entries marked kOwnText, the expected name is built by gui::spokenText from
                // the control and the text the dialog shows now, so labels filled at run time
                // still compare.
                if (expected.name == kOwnText) expected.name = gui::spokenText(controls[i], dialog.text(controls[i].id));
                // Widget i is compared with entry i, which ties the order readers meet the
                // controls to the template order.
                EXPECT_EQ(qt::testing::spokenControl(dialog.controlAt(i)), expected) << controls[i].id;
            }
            // accessibilityFaults must return no messages for the dialog and its template.
            EXPECT_EQ(qt::testing::accessibilityFaults(dialog, c.dialogTemplate), std::vector<std::string>{});
            EXPECT_EQ(dialog.focusedId(), c.focus);
        });
    }
}

// Enter never does nothing: Import, the default, takes the picture with the fit shown.
TEST_F(EditorAccessibilityTest, ImportPicturesEnterTakesTheWayThatWorks) {
    fs::create_directories(folder.path() + "/paint");
    QImage png(64, 48, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString(folder.path() + "/paint/sky.png"), "PNG"));
    qt::testing::whenModalShown([](QWidget* top) {
        QtDialog& dialog = dynamic_cast<qt::DialogWindow*>(top)->dialog();
        // Import must be both the default button and enabled, so Return in this handler imports
        // instead of doing nothing.
        EXPECT_TRUE(static_cast<QPushButton*>(dialog.control(kImportButton))->isDefault());
        EXPECT_TRUE(dialog.isEnabled(kImportButton));
        QTest::keyClick(top, Qt::Key_Return);
    });
    importPictureFile(*shell, folder.path() + "/paint/sky.png");
    // With the dialog's initial choices the PNG becomes the background, stored as sky.raw.
    EXPECT_EQ(shell->objects.theme.names.background, "sky.raw");
}

TEST_F(EditorAccessibilityTest, TheMainWindowIsAMenuAPreviewAndTheSettings) {
    auto* frame = dynamic_cast<QMainWindow*>(window->topWidget());
    // Every command item: its text without the mnemonic and the hint; the shortcuts as key bindings.
    const std::map<std::string, QStringList> bindings = {
        {"New", {"Ctrl+N"}},          {"Open...", {"Ctrl+O"}}, {"Save", {"Ctrl+S"}},
        {"Undo", {"Ctrl+Z"}},         {"Redo", {"Ctrl+Y", "Ctrl+Shift+Z"}},
        {"Play Game", {"F10"}},       {"Exit", {"Esc"}},       {"Full Screen", {"Alt+Return"}},
        {"Help Topics", {"F1"}},
    };
    std::vector<std::string> names;
    // Recurses into submenus so that only leaf command items are named and checked.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        QAccessibleInterface* iface = accessibleOf(menu);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            auto* action = qobject_cast<QAction*>(item->object());
            // Separators and hidden actions are skipped and never checked.
            if (action->isSeparator() || !action->isVisible()) continue;
            if (action->menu()) {
                walk(action->menu());
                continue;
            }
            const std::string name = item->text(QAccessible::Name).toStdString();
            names.push_back(name);
            EXPECT_EQ(item->role(), R::MenuItem) << name;
            // Qt's own action text carries the shortcut hint after a tab; the spoken name must
            // leave it out, because the binding is reported separately.
            EXPECT_EQ(name.find('\t'), std::string::npos) << name;
            const auto found = bindings.find(name);
            // Items missing from the map must report no binding at all, and Redo must report both
            // of its shortcuts in this order.
            EXPECT_EQ(item->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                      found == bindings.end() ? QStringList() : found->second)
                << name;
        }
    };
    for (QAction* popup : frame->menuBar()->actions()) walk(popup->menu());
    // These commands must be among the collected names, ellipses included.
    for (const char* name : {"Background...", "Blocks...", "Transparent Game Window...", "Set Starting Volume",
                             "Export Theme Package...", "About VNK Theme Editor"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }

    // Below the menu: the preview, an image with words, then the settings as a list.
    QAccessibleInterface* client = accessibleOf(window->clientArea());
    // The client area has exactly two children in this order: the preview image, then the settings
    // list.
    ASSERT_EQ(client->childCount(), 2);
    EXPECT_EQ(client->child(0)->role(), R::Graphic);
    EXPECT_EQ(client->child(0)->text(QAccessible::Name).toStdString(), "Preview of the game screen");
    EXPECT_EQ(client->child(1)->role(), R::List);
    EXPECT_EQ(client->child(1)->text(QAccessible::Name).toStdString(), "Theme settings");
}

// A change of the theme is heard in the preview's words and in the settings'
// lines, which are the very lines the panel paints.
TEST_F(EditorAccessibilityTest, PreviewWordsAndSettingsLinesFollowTheTheme) {
    // The list is filled through the event loop, so the test polls until it holds the panel's 17
    // lines before comparing anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settingsLines().size() == 17; }));
    EXPECT_EQ(previewWords(),
              "Theme Sky. Background: none (black). Blocks: none, so no pieces are shown. Game window: none, so no "
              "panels or figures are shown. Font colour 65504 (Yellow), shadow colour 0 (Black), shadow on.");
    // The texts the client area paints, read from its line store, for comparison with what the
    // list reports.
    const auto painted = [&] {
        std::vector<std::string> lines;
        for (const qt::TextLine& line : window->clientArea()->lines()) lines.push_back(line.text.toStdString());
        return lines;
    };
    EXPECT_EQ(settingsLines(), painted());
    // The first line names the theme file, Sky.the for the theme "Sky".
    EXPECT_EQ(settingsLines().front(), "Theme: Sky.the");

    // Font Options as a keyboard user works it: the focus is in the font colour's box.
    qt::testing::whenModalShown([](QWidget* top) {
        QtDialog& dialog = dynamic_cast<qt::DialogWindow*>(top)->dialog();
        QWidget* box = dialog.control(kFontColorValue);
        // Focus must already be in the font colour box, where a keyboard user finds it.
        ASSERT_EQ(dialog.focusedId(), kFontColorValue);
        // Ctrl+A selects the box's content so the typed digits replace it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "2016");
        // Apply commits the typed 2016 to the theme, and Esc then closes the dialog.
        QTest::mouseClick(dialog.control(kFontColorApply), Qt::LeftButton);
        QTest::keyClick(top, Qt::Key_Escape);
    });
    runFontOptionsDialog(shell->objects);
    // The preview's words change as soon as the command has run.
    EXPECT_NE(previewWords().find("Font colour 2016 (Green)"), std::string::npos) << previewWords();
    // The list can lag behind the painted lines, so the test waits until the two agree again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settingsLines() == painted(); }));
    EXPECT_NE(std::find(settingsLines().begin(), settingsLines().end(), "Font Color: 2016"), settingsLines().end());
    // The reader's place is on the line the command changed.
    EXPECT_EQ(window->clientArea()->linesPart()->current(), 12);
}

// Under a dark desktop the settings read light on dark; the preview keeps the theme's colours.
TEST_F(EditorAccessibilityTest, ADarkDesktopGivesADarkPanelAndLeavesThePreview) {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    // Only Base and Text change, which is enough to ask for a dark panel.
    dark.setColor(QPalette::Base, QColor(25, 25, 30));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    QApplication::setPalette(dark);
    const QImage& picture = window->clientArea()->picture();
    // Pixel (639, 0) lies in the panel, so when it turns the dark Base colour the repaint has
    // happened.
    const bool repainted = QTest::qWaitFor([&] { return picture.pixelColor(639, 0) == QColor(25, 25, 30); });
    std::vector<raster::Rgb32> preview;
    // Samples row 120 at x = 0, 7, ..., 315; the OR forces the alpha byte to opaque so values
    // compare with screenColor's.
    for (int x = 0; x < 320; x += 7) preview.push_back(picture.pixel(x, 120) | 0xFF000000u);
    // The palette is restored before any assertion can end the test, so later tests start from the
    // normal palette.
    QApplication::setPalette(before);
    ASSERT_TRUE(repainted);
    for (std::size_t i = 0; i < preview.size(); ++i) {
        // Sample i lies at x = i * 7 on row 120, so its frame index is 120 * 320 + i * 7; the
        // preview must still show the frame's own colours.
        EXPECT_EQ(preview[i], raster::screenColor(shell->objects.frame.pixels()[120 * 320 + i * 7])) << i;
    }
}

}  // namespace
}  // namespace vnk::mendrit::testing
