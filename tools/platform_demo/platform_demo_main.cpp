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

using namespace vnk::platform;

enum : int { kNew = 100, kOpen, kSave, kExit, kHelp, kDialog };
enum : int { kName = 1001, kNumber, kNotes, kList, kSmall, kLarge, kSound, kApply };

Surface sampleFrame() {
    Surface frame(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) frame.at(x, y) = rgb(x * 255 / 319, y * 255 / 239, 128);
    // A field with a few blocks, so the blit is easy to judge by eye.
    for (int y = 40; y < 200; ++y)
        for (int x = 110; x < 210; ++x) frame.at(x, y) = rgb(16, 16, 32);
    for (int b = 0; b < 4; ++b)
        for (int y = 180; y < 190; ++y)
            for (int x = 120 + b * 10; x < 129 + b * 10; ++x) frame.at(x, y) = rgb(240, 200, 40);
    return frame;
}

Surface sampleIcon(int size, Rgb32 colour) {
    Surface icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.at(x, y) = (x == 0 || y == 0 || x == size - 1 || y == size - 1) ? kBlack : colour;
    return icon;
}

DialogTemplate sampleDialog() {
    DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "Every kind of control";
    t.width = 260;
    t.height = 170;
    t.placement = Placement::FromOwner;
    t.x = 20;
    t.y = 10;
    t.controls = {
        {ControlKind::Icon, -1, "", 7, 7, 21, 20, NoStyle, "DEMOICON"},
        {ControlKind::Text, -1, "Settings of the sample theme && its music.\nA second line of text.", 34, 7, 150, 18, NoStyle, {}},
        {ControlKind::Text, -1, "&Name:", 7, 32, 40, 8, NoStyle, {}},
        {ControlKind::Edit, kName, "Aurora", 50, 30, 90, 12, AutoHScroll | TabStop, {}},
        {ControlKind::Text, -1, "Vol&ume (0-64):", 7, 48, 50, 8, NoStyle, {}},
        {ControlKind::Edit, kNumber, "48", 60, 46, 30, 12, DigitsOnly | TabStop, {}},
        {ControlKind::Text, -1, "&Description:", 7, 64, 60, 8, NoStyle, {}},
        {ControlKind::Edit, kNotes, "A calm theme.\r\nBlue and green.", 7, 74, 133, 36,
         MultiLine | WantReturn | VScroll | TabStop, {}},
        {ControlKind::Text, -1, "&Themes:", 150, 32, 50, 8, NoStyle, {}},
        {ControlKind::ListBox, kList, "", 150, 42, 70, 68, Sorted | NotifyParent | VScroll | TabStop, {}},
        {ControlKind::GroupBox, -1, "Window size", 7, 114, 90, 40, NoStyle, {}},
        {ControlKind::RadioButton, kSmall, "&Small (320 x 240)", 13, 125, 80, 10, GroupStart | TabStop, {}},
        {ControlKind::RadioButton, kLarge, "&Large (640 x 480)", 13, 138, 80, 10, NoStyle, {}},
        {ControlKind::CheckBox, kSound, "Play &sound", 104, 118, 60, 10, GroupStart | TabStop, {}},
        {ControlKind::Text, -1, "Centred, sunken", 104, 134, 60, 10, Centered | Sunken, {}},
        {ControlKind::Picture, -1, "", 170, 116, 0, 0, NoStyle, "DEMOPICTURE"},
        {ControlKind::DefaultPushButton, kIdOk, "OK", 203, 7, 50, 14, TabStop, {}},
        {ControlKind::PushButton, kIdCancel, "Cancel", 203, 24, 50, 14, TabStop, {}},
        {ControlKind::PushButton, kApply, "&Apply", 203, 150, 50, 14, TabStop | Disabled, {}},
    };
    return t;
}

class SampleDialogProc : public DialogProc {
public:
    bool onInit(Dialog& dialog) override {
        for (const char* theme : {"Neon", "aurora", "Classic", "desert", "Ice"}) dialog.listAdd(kList, theme);
        dialog.listSelect(kList, 0);
        dialog.setChecked(kSmall, true);
        dialog.setChecked(kSound, true);
        dialog.appendSystemMenuItem("", 0);
        dialog.appendSystemMenuItem("&About...", 0x10);
        return true;
    }
    void onCommand(Dialog& dialog, int id, int notification) override {
        if ((id == kIdOk || id == kIdCancel) && notification == ButtonClicked) dialog.end(id);
        if (id == kName && notification == EditChange) dialog.enable(kApply, true);
    }
};

class SampleWindowProc : public MainWindowProc {
public:
    explicit SampleWindowProc(std::string mode, std::string helpFile)
        : mode_(std::move(mode)), helpFile_(std::move(helpFile)) {}

    void onPaint(MainWindow& window, const Rect&) override {
        window.blit(frame_, Rect{0, 0, 320, 240}, 0, 0);
        int y = 4;
        for (const char* line : {"Background: aurora.raw", "Blocks: blocks.raw", "Music: calm.mod",
                                 "Music volume: 48", "Sound volume: 64", "Font colour: 65535"}) {
            window.textOut(330, y, line);
            y += 18;
        }
    }
    void onCommand(MainWindow& window, int id) override {
        switch (id) {
        case kExit: window.close(); break;
        case kDialog: {
            SampleDialogProc proc;
            runDialog(sampleDialog(), &window, proc);
            break;
        }
        case kOpen:
            chooseFileToOpen(&window, FileFilter{"Raw pictures (*.raw)", "*.raw"}, std::nullopt, "");
            break;
        case kHelp: showHelp(&window, helpFile_); break;
        default: break;
        }
    }
    void onDestroy(MainWindow& window) override { window.postQuit(0); }

private:
    Surface frame_ = sampleFrame();
    std::string mode_;
    std::string helpFile_;
};

MainWindowDesc sampleDesc() {
    MainWindowDesc desc;
    desc.className = "MainWindow";
    desc.title = "Platform demo";
    desc.clientWidth = 520;
    desc.clientHeight = 240;
    desc.iconName = "DEMOICON";
    desc.menu.bar = {
        MenuItem::popup("&File", {MenuItem::command("&New\tCtrl+N", kNew), MenuItem::command("&Open...\tCtrl+O", kOpen),
                                  MenuItem::command("&Save\tCtrl+S", kSave, true), MenuItem::separator(),
                                  MenuItem::command("E&xit", kExit)}),
        MenuItem::popup("&Theme", {MenuItem::command("&Settings...", kDialog)}),
        MenuItem::popup("&Help", {MenuItem::command("&Contents\tF1", kHelp)}),
    };
    desc.accelerators = {{Key::N, Ctrl, kNew}, {Key::O, Ctrl, kOpen}, {Key::S, Ctrl, kSave}, {Key::F1, NoModifier, kHelp}};
    return desc;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "dialog";
    const std::string helpFile = argc > 2 ? argv[2] : "EditFiles/edithelp.hlp";
    return vnk::platform::qt::runQtProgram(argc, argv, [&] {
        registerImage("DEMOICON", sampleIcon(32, rgb(40, 120, 220)));
        registerImage("DEMOPICTURE", sampleIcon(48, rgb(220, 80, 40)));
        SampleWindowProc proc(mode, helpFile);
        auto window = createMainWindow(sampleDesc(), proc);
        if (!window) return 1;
        window->show();
        const int command = mode == "dialog" ? kDialog : mode == "open" ? kOpen : mode == "help" ? kHelp : 0;
        if (command) QTimer::singleShot(200, [&] { proc.onCommand(*window, command); });
        if (mode == "message") {
            QTimer::singleShot(200, [&] {
                messageBox(window.get(), "The theme has changed.\nSave it before you go on?", "Mendrit",
                           Icon::Warning, Buttons::YesNo);
                showErrorFormat("Cannot read %s", "themes/aurora/aurora.raw");
            });
        }
        if (mode == "menu") {
            // The File menu dropped down, to look at hints and grayed items.
            QTimer::singleShot(200, [&] {
                auto* bar = dynamic_cast<vnk::platform::qt::QtMainWindow&>(*window).topWidget()->findChild<QMenuBar*>();
                if (bar && !bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
            });
        }
        return window->runMessageLoop();
    });
}
