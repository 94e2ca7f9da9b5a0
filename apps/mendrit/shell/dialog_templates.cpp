#include "apps/mendrit/shell/dialog_templates.h"

#include "apps/mendrit/shell/command_ids.h"
#include "core/theme/theme.h"

#include <string>

namespace vnk::mendrit {

using gui::ControlKind;
using gui::ControlTemplate;
using gui::DialogTemplate;
using gui::Placement;
namespace style = gui;

namespace {

constexpr unsigned kButton = style::TabStop;

const std::string kNewThemePromptText = "Please enter the name of your new theme\n(maximum " +
                                        std::to_string(theme::Theme::kMaxThemeNameLength) + " characters)";
constexpr unsigned kEditBox = style::Border | style::TabStop;

ControlTemplate control(ControlKind kind, int id, const char* text, int x, int y, int w, int h,
                        unsigned controlStyle = style::NoStyle) {
    return ControlTemplate{kind, id, text, x, y, w, h, controlStyle};
}

// A control a screen reader calls by a name of its own: the text before it is
// an instruction, or another control shows the same text.
ControlTemplate named(ControlTemplate c, const char* accessibleName) {
    c.accessibleName = accessibleName;
    return c;
}

DialogTemplate dialog(const char* name, const char* caption, int w, int h, Placement placement,
                      bool systemMenu, std::vector<ControlTemplate> controls) {
    DialogTemplate t;
    t.name = name;
    t.caption = caption;
    t.width = w;
    t.height = h;
    t.fontName = "MS Sans Serif";
    t.fontPoints = 8;
    t.placement = placement;
    if (placement == Placement::FromOwner) {
        t.x = 220;
        t.y = 20;
    }
    t.systemMenu = systemMenu;
    t.controls = std::move(controls);
    return t;
}

}  // namespace

const DialogTemplate& newThemeTemplate() {
    static const DialogTemplate t = dialog(
        "NEWTHEME", "Create New Theme", 192, 86, Placement::CenteredOnScreen, false,
        {
            control(ControlKind::DefaultPushButton, gui::kIdOk, "OK", 30, 60, 50, 14, kButton),
            control(ControlKind::PushButton, gui::kIdCancel, "Cancel", 100, 60, 50, 14, kButton),
            // The real limit: "N.the" must fit the record's 80-byte field.
            control(ControlKind::Text, kNewThemePrompt, kNewThemePromptText.c_str(), 17, 5, 150, 20, style::Centered),
            named(control(ControlKind::Edit, kNewThemeName, "", 17, 35, 150, 12, kEditBox | style::AutoHScroll),
                  "Theme name"),
        });
    return t;
}

const DialogTemplate& transparencyTemplate() {
    static const DialogTemplate t = dialog(
        "SELECTTLEVEL", "Window Transparency Level", 189, 92, Placement::FromOwner, true,
        {
            control(ControlKind::DefaultPushButton, kLevelApply, "Apply", 38, 62, 50, 14, kButton),
            control(ControlKind::PushButton, gui::kIdOk, "Ok", 101, 62, 50, 14, kButton),
            control(ControlKind::Text, kLevelPrompt,
                    "Please enter a value between 0 and 255.\n(0 = Completely transparent; 255 = Completely solid)", 13,
                    14, 166, 18, style::Centered),
            named(control(ControlKind::Edit, kLevelValue, "", 65, 38, 60, 14,
                          kEditBox | style::DigitsOnly | style::AutoHScroll),
                  "Transparency level (0 to 255)"),
        });
    return t;
}

const DialogTemplate& fontOptionsTemplate() {
    constexpr unsigned colorBox = kEditBox | style::DigitsOnly | style::AutoHScroll;
    static const DialogTemplate t = dialog(
        // Wider than the classic 322 units for the colour choosers beside the boxes.
        "FONTOPTIONS", "Font Options", 378, 174, Placement::FromOwner, true,
        {
            control(ControlKind::Text, kFontDoneLabel, "Click here when you're done:", 153, 127, 97, 10),
            // Not the default button: Enter applies nothing by accident.
            control(ControlKind::PushButton, gui::kIdOk, "OK", 251, 125, 50, 14, kButton),
            named(control(ControlKind::ListBox, kFontColorList, "", 8, 34, 111, 132,
                          style::Border | style::TabStop | style::VScroll | style::NotifyParent |
                              style::NoIntegralHeight),
                  "Colours"),
            control(ControlKind::Text, kFontPrompt,
                    "Select a color from the list provided and click on Apply to set the Font Color or "
                    "Font Shadow Color. You can also type in your own color index in the boxes provided "
                    "(value between 0 and 65535).",
                    3, 6, 314, 19, style::Centered),
            named(control(ControlKind::Edit, kFontColorValue, "", 194, 55, 50, 14, colorBox), "Font colour"),
            control(ControlKind::Text, kFontColorLabel, "Font Color:", 156, 57, 35, 8),
            named(control(ControlKind::Edit, kShadowColorValue, "", 194, 73, 50, 14, colorBox), "Shadow colour"),
            named(control(ControlKind::PushButton, kFontColorApply, "Apply", 251, 55, 50, 14, kButton),
                  "Apply font colour"),
            named(control(ControlKind::PushButton, kShadowColorApply, "Apply", 251, 73, 50, 14, kButton),
                  "Apply shadow colour"),
            control(ControlKind::Text, kShadowColorLabel, "Font Shadow Color:", 129, 75, 63, 8),
            control(ControlKind::Text, kUseShadowLabel, "Use Font Shadow?", 127, 93, 64, 10),
            control(ControlKind::PushButton, kShadowYes, "Yes", 194, 91, 50, 14, kButton),
            control(ControlKind::PushButton, kShadowNo, "No", 251, 91, 50, 14, kButton),
            named(control(ControlKind::PushButton, kFontColorChoose, "Choose...", 306, 55, 50, 14, kButton),
                  "Choose font colour..."),
            named(control(ControlKind::PushButton, kShadowColorChoose, "Choose...", 306, 73, 50, 14, kButton),
                  "Choose shadow colour..."),
            // Each is called by the colour it shows once the dialog runs.
            named(control(ControlKind::Text, kFontColorSwatch, "", 360, 55, 12, 14, style::Sunken | style::Border),
                  "Font colour sample"),
            named(control(ControlKind::Text, kShadowColorSwatch, "", 360, 73, 12, 14, style::Sunken | style::Border),
                  "Shadow colour sample"),
        });
    return t;
}

const DialogTemplate& descriptionTemplate() {
    static const DialogTemplate t =
        dialog("DESCRIPTION", "Enter Description", 219, 202, Placement::CenteredOnScreen, true,
               {
                   control(ControlKind::DefaultPushButton, gui::kIdOk, "OK", 48, 164, 50, 14, kButton),
                   control(ControlKind::PushButton, gui::kIdCancel, "Cancel", 120, 164, 50, 14, kButton),
                   named(control(ControlKind::Edit, kDescriptionText, "", 27, 48, 165, 97,
                                 kEditBox | style::MultiLine | style::VScroll | style::WantReturn),
                         "Description"),
                   control(ControlKind::Text, kDescriptionPrompt,
                           "In the box below, enter the text you wish to appear when selecting your theme in the "
                           "game (e.g. Graphics artist, Music composer, what the theme represents, etc.)",
                           19, 10, 181, 27, style::Sunken),
               });
    return t;
}

const DialogTemplate& startingVolumeTemplate() {
    constexpr unsigned volumeBox = kEditBox | style::DigitsOnly;
    static const DialogTemplate t =
        dialog("SETVOLUME", "Set Starting Volume", 164, 100, Placement::CenteredOnScreen, true,
               {
                   control(ControlKind::DefaultPushButton, gui::kIdOk, "OK", 26, 73, 50, 14, kButton),
                   control(ControlKind::PushButton, gui::kIdCancel, "Cancel", 87, 73, 50, 14, kButton),
                   control(ControlKind::Text, kVolumePrompt,
                           "Set the starting volume for the\nmusic and sound for this theme.", 27, 13, 109, 20,
                           style::Centered | style::Sunken | style::Border),
                   named(control(ControlKind::Edit, kMusicVolumeValue, "", 89, 36, 43, 13, volumeBox),
                         "Music volume (0 to 64)"),
                   named(control(ControlKind::Edit, kSoundVolumeValue, "", 89, 51, 43, 13, volumeBox),
                         "Sound volume (0 to 64)"),
                   control(ControlKind::Text, kMusicVolumeLabel, "Music (0 - 64):", 34, 37, 46, 10),
                   control(ControlKind::Text, kSoundVolumeLabel, "Sound (0 - 64):", 31, 53, 49, 10),
               });
    return t;
}

const DialogTemplate& importPictureTemplate() {
    static const DialogTemplate t =
        dialog("IMPORTPICTURE", "Import Picture", 230, 142, Placement::CenteredOnOwner, true,
               {
                   control(ControlKind::Text, kImportFileLabel, "Picture:", 10, 8, 210, 10, style::NoPrefix),
                   control(ControlKind::GroupBox, kImportKindGroup, "Use it as", 10, 22, 210, 54),
                   control(ControlKind::RadioButton, kImportAsBackground, "&Background (320 x 240)", 18, 34, 196, 10,
                           style::GroupStart | style::TabStop),
                   control(ControlKind::RadioButton, kImportAsBlocks, "B&locks (70 x 10)", 18, 46, 196, 10),
                   control(ControlKind::RadioButton, kImportAsGameWindow, "&Transparent Game Window (100 x 200)", 18,
                           58, 196, 10),
                   control(ControlKind::Text, kImportFoundSize, "Size found:", 10, 82, 100, 10, style::GroupStart),
                   control(ControlKind::Text, kImportNeededSize, "Size needed:", 120, 82, 100, 10),
                   control(ControlKind::Text, kImportAdvice, "", 10, 96, 210, 18),
                   control(ControlKind::DefaultPushButton, kImportAsIs, "&Import", 10, 120, 48, 14,
                           kButton | style::GroupStart),
                   control(ControlKind::PushButton, kImportScale, "&Scale", 64, 120, 48, 14, kButton),
                   control(ControlKind::PushButton, kImportCrop, "C&rop", 118, 120, 48, 14, kButton),
                   control(ControlKind::PushButton, gui::kIdCancel, "Cancel", 172, 120, 48, 14, kButton),
               });
    return t;
}

}  // namespace vnk::mendrit
