/*
 * Builds the launcher's three dialog templates in code, each on the shared header from
 * launcherTemplate, and hands them out through functions that construct each once and return the
 * same object afterwards. Each control entry gives kind, id, text, position and size, style flags,
 * an image resource and a name, with an optional resize rule. The ids used here are those the main
 * and options dialogs bind in their message maps and data exchange. loadString supplies the one
 * string the main dialog asks for.
 */
#include "apps/quorvel/launcher_resources.h"

#include "core/settings/kit_settings.h"

namespace vnk::quorvel {

namespace {

using gui::ControlKind;
using gui::ControlTemplate;
using gui::DialogTemplate;
namespace s = gui;

// The header every launcher dialog shares: the classic shell font at 8 points.
DialogTemplate launcherTemplate(const char* name, const char* caption, int width, int height) {
    DialogTemplate t;
    t.name = name;
    t.caption = caption;
    t.width = width;
    t.height = height;
    t.fontName = "MS Shell Dlg";
    t.fontPoints = 8;
    return t;
}

DialogTemplate makeAboutDialog() {
    // Named "100", as IDD_ABOUTBOX numbers it.
    DialogTemplate t = launcherTemplate("100", "About Quorvel", 190, 61);
    t.controls = {
        {ControlKind::Icon, -1, "", 7, 7, 21, 20, s::NoStyle, kIconResource, "Quorvel icon"},
        {ControlKind::Text, -1, "Vornak Theme Launcher v2.0", 43, 7, 136, 8, s::NoPrefix, ""},
        {ControlKind::DefaultPushButton, gui::kIdOk, "OK", 133, 38, 50, 16, s::GroupStart | s::TabStop, ""},
    };
    return t;
}

// The labels "Themes" and "Description" stand above their boxes, after them in
// the template, so the boxes carry those names themselves.
DialogTemplate makeLauncherDialog() {
    // Named "102", as IDD_LAUNCHER_DIALOG; centred on screen with its own taskbar button, since
    // this dialog is the program's main window.
    DialogTemplate t = launcherTemplate("102", "Theme Launcher", 537, 252);
    t.placement = gui::Placement::CenteredOnScreen;
    t.taskbarButton = true;
    t.controls = {
        {ControlKind::ListBox, IDC_THEME_LIST, "", 7, 56, 127, 176,
         s::Sorted | s::NotifyParent | s::Border | s::VScroll | s::NoIntegralHeight | s::TabStop, "", "Themes"},
        {ControlKind::DefaultPushButton, IDC_PLAY, "Play", 166, 168, 50, 14, s::TabStop, ""},
        {ControlKind::PushButton, IDC_RANDOM, "Random", 233, 168, 50, 14, s::TabStop, ""},
        {ControlKind::PushButton, IDC_OPTIONS, "Options...", 166, 191, 50, 14, s::TabStop, ""},
        {ControlKind::PushButton, IDC_QUIT, "Quit", 233, 191, 50, 14, s::TabStop, ""},
        {ControlKind::Edit, IDC_DESCRIPTION, "", 140, 55, 167, 101, s::MultiLine | s::ReadOnly | s::Border | s::TabStop,
         "", "Description"},
        {ControlKind::Text, -1, "Themes", 7, 44, 26, 8, s::NoStyle, ""},
        {ControlKind::Text, -1, "Description", 140, 44, 36, 8, s::NoStyle, ""},
        {ControlKind::GroupBox, -1, "", 140, 157, 167, 56, s::NoStyle, ""},
        {ControlKind::Picture, -1, "", 7, 7, 300, 30, s::NoStyle, kBannerResource, "Quorvel"},
        {ControlKind::PushButton, IDC_HOMEPAGE, settings::homePageAddress(), 140, 218, 167, 14, s::Flat | s::TabStop,
         ""},
        // Beside the classic controls, which stay where they were: a search
        // box over the list, the selected theme's screen to the right of its
        // description with the player's record under it, and a status line.
        {ControlKind::Text, -1, "&Find:", 38, 44, 19, 8, s::NoStyle, ""},
        {ControlKind::Edit, IDC_FIND, "", 58, 42, 76, 12, s::AutoHScroll | s::Border | s::TabStop | s::EscapeClears, ""},
        {ControlKind::PushButton, IDC_REMOVE, "&Remove Theme...", 466, 218, 64, 14, s::TabStop, "", "", s::FollowRight | s::FollowBottom},
        {ControlKind::Text, -1, "Preview", 314, 44, 60, 8, s::NoStyle, ""},
        {ControlKind::Picture, IDC_PREVIEW, "Preview of the selected theme", 314, 55, 216, 150, s::Centered, "", "",
         s::GrowWidth | s::GrowHeight},
        {ControlKind::Text, IDC_RECORD, "", 314, 208, 216, 8, s::NoPrefix, "", "", s::FollowBottom | s::GrowWidth},
        {ControlKind::Text, IDC_PREVIEW_NOTE, "", 314, 218, 148, 16, s::NoPrefix, "", "", s::FollowBottom | s::GrowWidth},
        {ControlKind::Text, IDC_THEME_COUNT, "", 7, 240, 127, 8, s::NoPrefix, "", "", s::FollowBottom},
        {ControlKind::Text, IDC_STATUS, "", 140, 240, 390, 8, s::NoPrefix, "", "", s::FollowBottom | s::GrowWidth},
    };
    // The list and the preview take the room when the player makes the window larger.
    for (ControlTemplate& c : t.controls) {
        // The list's rule is assigned after the table rather than given in its entry, replacing
        // whatever that entry had.
        if (c.id == IDC_THEME_LIST) c.resize = s::GrowHeight;
    }
    // Resizing is allowed only here; the about and options templates keep their fixed size.
    t.resizable = true;
    // Ctrl+F goes to the search box and Delete to the Remove button; the Delete entry names the
    // theme list in its third field, where Ctrl+F has -1.
    t.keys = {{"Ctrl+F", IDC_FIND, -1}, {"Delete", IDC_REMOVE, IDC_THEME_LIST}};
    return t;
}

DialogTemplate makeOptionsDialog() {
    // Named "130", as IDD_OPTIONS numbers it.
    DialogTemplate t = launcherTemplate("130", "Options", 342, 113);
    // GroupStart begins each radio group, so their indices follow this order: Full Screen 0 and
    // Window 1, then 640 x 480 as 0 through Custom: as the sixth; the "x" label's GroupStart
    // closes the size group.
    const unsigned group = s::GroupStart | s::TabStop;
    t.controls = {
        {ControlKind::RadioButton, IDC_FULLSCREEN, "Full Screen", 17, 18, 51, 10, group, ""},
        {ControlKind::RadioButton, IDC_WINDOW, "Window", 17, 34, 41, 10, s::NoStyle, ""},
        {ControlKind::RadioButton, IDC_SIZE_640, "640 x 480", 140, 25, 48, 10, group, ""},
        {ControlKind::RadioButton, IDC_SIZE_800, "800 x 600", 140, 42, 48, 10, s::NoStyle, ""},
        {ControlKind::RadioButton, IDC_SIZE_1024, "1024 x 768", 140, 59, 52, 10, s::NoStyle, ""},
        {ControlKind::RadioButton, IDC_SIZE_1152, "1152 x 864", 201, 25, 52, 10, s::NoStyle, ""},
        {ControlKind::RadioButton, IDC_SIZE_1280, "1280 x 1024", 201, 42, 56, 10, s::NoStyle, ""},
        {ControlKind::RadioButton, IDC_SIZE_CUSTOM, "Custom:", 201, 59, 38, 10, s::NoStyle, ""},
        {ControlKind::Edit, IDC_CUSTOM_WIDTH, "", 242, 57, 32, 12, s::DigitsOnly | s::Border | s::TabStop, "",
         "Custom width"},
        {ControlKind::Edit, IDC_CUSTOM_HEIGHT, "", 286, 57, 32, 12, s::DigitsOnly | s::Border | s::TabStop, "",
         "Custom height"},
        {ControlKind::CheckBox, IDC_AUDIO, "Play Music && Sound Effects", 17, 63, 102, 10, s::Disabled | s::TabStop,
         ""},
        {ControlKind::DefaultPushButton, gui::kIdOk, "OK", 107, 92, 50, 14, s::TabStop, ""},
        {ControlKind::PushButton, gui::kIdCancel, "Cancel", 171, 92, 50, 14, s::TabStop, ""},
        {ControlKind::GroupBox, -1, "Screen Mode", 7, 7, 119, 42, s::NoStyle, ""},
        {ControlKind::Text, -1, "x", 278, 61, 8, 8, s::GroupStart, ""},
        {ControlKind::GroupBox, -1, "Window Size", 131, 7, 198, 75, s::NoStyle, ""},
        {ControlKind::GroupBox, -1, "Miscellaneous", 7, 50, 119, 32, s::NoStyle, ""},
    };
    return t;
}

}  // namespace

const DialogTemplate& aboutDialogTemplate() {
    // Built on the first call and kept for the program's life, so dialogs can hold the returned
    // reference.
    static const DialogTemplate t = makeAboutDialog();
    return t;
}

const DialogTemplate& launcherDialogTemplate() {
    static const DialogTemplate t = makeLauncherDialog();
    return t;
}

const DialogTemplate& optionsDialogTemplate() {
    static const DialogTemplate t = makeOptionsDialog();
    return t;
}

std::string loadString(int id) {
    // The only string carried; any other id gives an empty string, and OnInitDialog then adds no
    // about item.
    if (id == IDS_ABOUTBOX) return "&About Quorvel...";
    return {};
}

}  // namespace vnk::quorvel
