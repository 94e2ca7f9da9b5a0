// Shows the platform layer's pieces on the Qt backend:
//   vnk_platform_demo [window|menu|dialog|message|open|help [file]]
// window: a main window with a menu, a preview surface and text lines;
// dialog: the same with a sample dialog holding every kind of control over it.

#include "platform/gui/backend.h"
#include "platform/gui/dialog.h"
#include "platform/gui/error_box.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/main_window.h"
#include "platform/gui/resources.h"
#include "platform/gui/shell.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_program.h"

#include <QMenu>
#include <QMenuBar>

#include <QTimer>

#include <string>

namespace {

using namespace vnk::gui;

// Menu command ids, 100 to 105 in order; sampleDesc binds them to menu items and accelerators, and
// onCommand switches on them.
enum : int { kNew = 100, kOpen, kSave, kExit, kHelp, kDialog };
// Ids 1001 to 1008 for the dialog controls that SampleDialogProc addresses; labels, the group box
// and the images use -1 instead.
enum : int { kName = 1001, kNumber, kNotes, kList, kSmall, kLarge, kSound, kApply };

// A 320 x 240 test picture: red rises left to right and green top to bottom over a constant blue
// of 128. So x = 0 gives red 0, x = 319 gives 255 and x = 160 gives 160 * 255 / 319 = 127.
vnk::raster::Surface sampleFrame() {
    vnk::raster::Surface frame(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) frame.at(x, y) = vnk::raster::rgb(x * 255 / 319, y * 255 / 239, 128);
    // A field with a few blocks, so the blit is easy to judge by eye.
    for (int y = 40; y < 200; ++y)
        for (int x = 110; x < 210; ++x) frame.at(x, y) = vnk::raster::rgb(16, 16, 32);
    // Four yellow blocks on rows 180 to 189, each 9 pixels wide at a 10-pixel pitch (120 to 128,
    // 130 to 138, ...), so a one-pixel dark gap separates neighbours.
    for (int b = 0; b < 4; ++b)
        for (int y = 180; y < 190; ++y)
            for (int x = 120 + b * 10; x < 129 + b * 10; ++x) frame.at(x, y) = vnk::raster::rgb(240, 200, 40);
    return frame;
}

// A square filled with colour inside a one-pixel black border. main registers a 32-pixel one as
// DEMOICON, used for the window icon and the dialog's Icon control, and a 48-pixel one as
// DEMOPICTURE.
vnk::raster::Surface sampleIcon(int size, vnk::raster::Rgb32 colour) {
    vnk::raster::Surface icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.at(x, y) = (x == 0 || y == 0 || x == size - 1 || y == size - 1) ? vnk::raster::kBlack : colour;
    return icon;
}

// Describes the dialog the Theme menu opens: one control of each kind, with the edits, list, radio
// buttons and check box carrying ids from the second enum so SampleDialogProc can fill and read
// them. The Icon and Picture controls name images that main registers before any window is built.
vnk::gui::DialogTemplate sampleDialog() {
    vnk::gui::DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "Every kind of control";
    t.width = 260;
    t.height = 170;
    t.placement = vnk::gui::Placement::FromOwner;
    t.x = 20;
    t.y = 10;
    // Each entry gives kind, id, text, x, y, width, height, style flags and an image name. The
    // Apply button starts disabled, and only onCommand of SampleDialogProc enables it.
    t.controls = {
        {vnk::gui::ControlKind::Icon, -1, "", 7, 7, 21, 20, vnk::gui::NoStyle, "DEMOICON"},
        {vnk::gui::ControlKind::Text,
         -1,
         "Settings of the sample theme && its music.\nA second line of text.",
         34,
         7,
         150,
         18,
         vnk::gui::NoStyle,
         {}},
        {vnk::gui::ControlKind::Text, -1, "&Name:", 7, 32, 40, 8, vnk::gui::NoStyle, {}},
        {vnk::gui::ControlKind::Edit, kName, "Aurora", 50, 30, 90, 12, vnk::gui::AutoHScroll | vnk::gui::TabStop, {}},
        {vnk::gui::ControlKind::Text, -1, "Vol&ume (0-64):", 7, 48, 50, 8, vnk::gui::NoStyle, {}},
        {vnk::gui::ControlKind::Edit, kNumber, "48", 60, 46, 30, 12, vnk::gui::DigitsOnly | vnk::gui::TabStop, {}},
        {vnk::gui::ControlKind::Text, -1, "&Description:", 7, 64, 60, 8, vnk::gui::NoStyle, {}},
        {vnk::gui::ControlKind::Edit,
         kNotes,
         "A calm theme.\r\nBlue and green.",
         7,
         74,
         133,
         36,
         vnk::gui::MultiLine | vnk::gui::WantReturn | vnk::gui::VScroll | vnk::gui::TabStop,
         {}},
        {vnk::gui::ControlKind::Text, -1, "&Themes:", 150, 32, 50, 8, vnk::gui::NoStyle, {}},
        {vnk::gui::ControlKind::ListBox,
         kList,
         "",
         150,
         42,
         70,
         68,
         vnk::gui::Sorted | vnk::gui::NotifyParent | vnk::gui::VScroll | vnk::gui::TabStop,
         {}},
        {vnk::gui::ControlKind::GroupBox, -1, "Window size", 7, 114, 90, 40, vnk::gui::NoStyle, {}},
        {vnk::gui::ControlKind::RadioButton,
         kSmall,
         "&Small (320 x 240)",
         13,
         125,
         80,
         10,
         vnk::gui::GroupStart | vnk::gui::TabStop,
         {}},
        {vnk::gui::ControlKind::RadioButton, kLarge, "&Large (640 x 480)", 13, 138, 80, 10, vnk::gui::NoStyle, {}},
        {vnk::gui::ControlKind::CheckBox,
         kSound,
         "Play &sound",
         104,
         118,
         60,
         10,
         vnk::gui::GroupStart | vnk::gui::TabStop,
         {}},
        {vnk::gui::ControlKind::Text,
         -1,
         "Centred, sunken",
         104,
         134,
         60,
         10,
         vnk::gui::Centered | vnk::gui::Sunken,
         {}},
        {vnk::gui::ControlKind::Picture, -1, "", 170, 116, 0, 0, vnk::gui::NoStyle, "DEMOPICTURE"},
        {vnk::gui::ControlKind::DefaultPushButton, vnk::gui::kIdOk, "OK", 203, 7, 50, 14, vnk::gui::TabStop, {}},
        {vnk::gui::ControlKind::PushButton, vnk::gui::kIdCancel, "Cancel", 203, 24, 50, 14, vnk::gui::TabStop, {}},
        {vnk::gui::ControlKind::PushButton,
         kApply,
         "&Apply",
         203,
         150,
         50,
         14,
         vnk::gui::TabStop | vnk::gui::Disabled,
         {}},
    };
    return t;
}

class SampleDialogProc : public vnk::gui::DialogProc {
public:
    // Fills the list box with five themes and selects index 0. It ticks the Small radio button and
    // the sound check box, then adds two entries to the dialog's system menu.
    bool onInit(vnk::gui::Dialog& dialog) override {
        for (const char* theme : {"Neon", "aurora", "Classic", "desert", "Ice"}) dialog.listAdd(kList, theme);
        dialog.listSelect(kList, 0);
        dialog.setChecked(kSmall, true);
        dialog.setChecked(kSound, true);
        dialog.appendSystemMenuItem("", 0);
        dialog.appendSystemMenuItem("&About...", 0x10);
        return true;
    }
    // Only a click on OK or Cancel ends the dialog, with that button's id as the result. Any
    // change in the Name edit enables Apply, and nothing disables it again.
    void onCommand(vnk::gui::Dialog& dialog, int id, int notification) override {
        if ((id == vnk::gui::kIdOk || id == vnk::gui::kIdCancel) && notification == vnk::gui::ButtonClicked)
            dialog.end(id);
        if (id == kName && notification == vnk::gui::EditChange) dialog.enable(kApply, true);
    }
};

class SampleWindowProc : public vnk::gui::MainWindowProc {
public:
    // Both strings come from the command line in main; helpFile is what the Help command opens.
    explicit SampleWindowProc(std::string mode, std::string helpFile)
        : mode_(std::move(mode)), helpFile_(std::move(helpFile)) {}

    // Ignores the dirty rectangle and redraws everything. The 320 x 240 frame goes at the origin,
    // then six text lines at x = 330, 18 pixels apart from y = 4 (the last at 94), in the space
    // the 520-wide client leaves right of the frame.
    void onPaint(vnk::gui::MainWindow& window, const vnk::raster::Rect&) override {
        window.blit(frame_, vnk::raster::Rect{0, 0, 320, 240}, 0, 0);
        int y = 4;
        for (const char* line : {"Background: aurora.raw", "Blocks: blocks.raw", "Music: calm.mod",
                                 "Music volume: 48", "Sound volume: 64", "Font colour: 65535"}) {
            window.textOut(330, y, line);
            y += 18;
        }
    }
    // Shared by the menu, the accelerators and main's timers, which call it directly to start a
    // mode's command.
    void onCommand(vnk::gui::MainWindow& window, int id) override {
        switch (id) {
        case kExit: window.close(); break;
        case kDialog: {
            // Each opening builds a new template and proc.
            SampleDialogProc proc;
            vnk::gui::runDialog(sampleDialog(), &window, proc);
            break;
        }
        case kOpen:
            // Asks for one *.raw file; the result is not kept, so this only shows the file dialog.
            vnk::gui::chooseFileToOpen(&window, vnk::gui::FileFilter{"Raw pictures (*.raw)", "*.raw"}, std::nullopt,
                                       "");
            break;
        case kHelp: vnk::gui::showHelp(&window, helpFile_); break;
        default: break;
        }
    }
    // Posting quit when the window is destroyed lets runMessageLoop in main return, whether the
    // window closed through Exit or its frame.
    void onDestroy(vnk::gui::MainWindow& window) override { window.postQuit(0); }

private:
    // Generated once per proc, so every paint blits the same surface without rebuilding it.
    vnk::raster::Surface frame_ = sampleFrame();
    std::string mode_;
    std::string helpFile_;
};

// A main window with a 520 x 240 client area and File, Theme and Help menus. The text after a tab
// in an item is its shortcut hint, and the accelerator table binds those keys to the same ids.
vnk::gui::MainWindowDesc sampleDesc() {
    vnk::gui::MainWindowDesc desc;
    desc.className = "MainWindow";
    desc.title = "Platform demo";
    desc.clientWidth = 520;
    desc.clientHeight = 240;
    desc.iconName = "DEMOICON";
    desc.menu.bar = {
        vnk::gui::MenuItem::popup(
            "&File",
            {vnk::gui::MenuItem::command("&New\tCtrl+N", kNew), vnk::gui::MenuItem::command("&Open...\tCtrl+O", kOpen),
             vnk::gui::MenuItem::command("&Save\tCtrl+S", kSave, true), vnk::gui::MenuItem::separator(),
             vnk::gui::MenuItem::command("E&xit", kExit)}),
        vnk::gui::MenuItem::popup("&Theme", {vnk::gui::MenuItem::command("&Settings...", kDialog)}),
        vnk::gui::MenuItem::popup("&Help", {vnk::gui::MenuItem::command("&Contents\tF1", kHelp)}),
    };
    // Ctrl+N, Ctrl+O, Ctrl+S and plain F1, matching the hints in the menu text.
    desc.accelerators = {{vnk::gui::Key::N, vnk::gui::Ctrl, kNew},
                         {vnk::gui::Key::O, vnk::gui::Ctrl, kOpen},
                         {vnk::gui::Key::S, vnk::gui::Ctrl, kSave},
                         {vnk::gui::Key::F1, vnk::gui::NoModifier, kHelp}};
    return desc;
}

}  // namespace

// Takes an optional mode (default "dialog") and help file path, builds everything inside the
// runQtProgram callback and returns what that call returns.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "dialog";
    const std::string helpFile = argc > 2 ? argv[2] : "EditFiles/edithelp.hlp";
    return vnk::qt::runQtProgram(argc, argv, [&] {
        // The images are registered by name before the window and dialog that refer to "DEMOICON"
        // and "DEMOPICTURE" are built.
        vnk::gui::registerImage("DEMOICON", sampleIcon(32, vnk::raster::rgb(40, 120, 220)));
        vnk::gui::registerImage("DEMOPICTURE", sampleIcon(48, vnk::raster::rgb(220, 80, 40)));
        SampleWindowProc proc(mode, helpFile);
        auto window = vnk::gui::createMainWindow(sampleDesc(), proc);
        // A failed window creation ends the callback with 1 before anything is shown.
        if (!window) return 1;
        window->show();
        // dialog, open and help map to the command the menu would send. window, menu, message and
        // any unknown mode give 0, so no command runs.
        const int command = mode == "dialog" ? kDialog : mode == "open" ? kOpen : mode == "help" ? kHelp : 0;
        // The single-shot timer fires 200 ms later from inside runMessageLoop, after show, so the
        // command meets a live window. The lambda captures proc and window by reference; both live
        // until the loop returns.
        if (command) QTimer::singleShot(200, [&] { proc.onCommand(*window, command); });
        if (mode == "message") {
            QTimer::singleShot(200, [&] {
                // A warning box with Yes and No, then an error message built from the format and
                // path; the answer to the first box is not used.
                vnk::gui::messageBox(window.get(), "The theme has changed.\nSave it before you go on?", "Mendrit",
                                     vnk::gui::Icon::Warning, vnk::gui::Buttons::YesNo);
                vnk::gui::showErrorFormat("Cannot read %s", "themes/aurora/aurora.raw");
            });
        }
        if (mode == "menu") {
            // The File menu dropped down, to look at hints and grayed items.
            QTimer::singleShot(200, [&] {
                // A reference dynamic_cast, so it throws std::bad_cast unless the backend created
                // a QtMainWindow. The first QMenuBar child of its top widget is taken.
                auto* bar = dynamic_cast<vnk::qt::QtMainWindow&>(*window).topWidget()->findChild<QMenuBar*>();
                // Making the first action active drops down the File menu; a missing or empty bar
                // leaves the window as it is.
                if (bar && !bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
            });
        }
        return window->runMessageLoop();
    });
}
