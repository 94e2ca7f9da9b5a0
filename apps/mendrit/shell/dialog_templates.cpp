/*
 * Holds the editor's dialog layouts as templates of controls, with positions and sizes in the
 * templates' own dialog units. Each template function builds its result into a function-local
 * static on the first call, so every caller gets a reference to that same object. One helper makes
 * each control and another fills in what all the dialogs share: the font, the placement with an
 * offset for owner-placed dialogs, and the system-menu flag. The media rows table lists the music
 * and the sounds once; the Listen dialog lays out one row of controls for each entry.
 */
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

// Push buttons get only a tab stop. The default button is picked by its kind, DefaultPushButton,
// not by a style bit.
constexpr unsigned kButton = style::TabStop;

// Built from kMaxThemeNameLength, so the prompt follows that limit. newThemeTemplate passes
// control a pointer into this namespace-scope string rather than a copy of the text.
const std::string kNewThemePromptText = "Please enter the name of your new theme\n(maximum " +
                                        std::to_string(theme::Theme::kMaxThemeNameLength) + " characters)";
// Edit boxes share a border and a tab stop, and each template adds its own styles, such as
// DigitsOnly, AutoHScroll or MultiLine.
constexpr unsigned kEditBox = style::Border | style::TabStop;

// The style defaults to none, which the plain labels of Font Options rely on.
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

// Every template in this file goes through here, so all eight get MS Sans Serif at 8 points.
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
    // Only owner-placed dialogs, Transparency and Font Options among these, get the fixed x 220
    // and y 20. The centred ones leave x and y as DialogTemplate starts them.
    if (placement == Placement::FromOwner) {
        t.x = 220;
        t.y = 20;
    }
    // Of these templates, only New Theme passes false.
    t.systemMenu = systemMenu;
    t.controls = std::move(controls);
    return t;
}

}  // namespace

const DialogTemplate& newThemeTemplate() {
    // OK is the default button, so Enter in the name box confirms the name.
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
    // Here Apply is the default button, so Enter applies the typed level without closing the
    // dialog; Ok is an ordinary button.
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
    // Each colour row lines up at one y: the font row's box, Apply, Choose and swatch all sit at y
    // 55 and the shadow row's at 73. Moving one control of a row means moving the rest with it.
    // The swatches end at x 360 + 12 = 372, inside the 378-unit width, so moving them further
    // right needs a wider dialog.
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

// MultiLine with WantReturn lets Return start a new line in the box instead of pressing the
// default OK. This is how line breaks reach the description, where each counts as two characters.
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
    // Both volume boxes only restrict the input to digits. The 0 to 64 range appears in the labels
    // and accessible names, and nothing in the template enforces it.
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
    // The preview is as large as a background shown at its own size.
    static const DialogTemplate t =
        dialog("IMPORTPICTURE", "Import Picture", 410, 210, Placement::CenteredOnOwner, true,
               {
                   control(ControlKind::Text, kImportFileLabel, "Picture:", 10, 8, 390, 10, style::NoPrefix),
                   control(ControlKind::GroupBox, kImportKindGroup, "Use it as", 10, 22, 166, 54),
                   control(ControlKind::RadioButton, kImportAsBackground, "&Background (320 x 240)", 18, 34, 154, 10,
                           style::GroupStart | style::TabStop),
                   control(ControlKind::RadioButton, kImportAsBlocks, "B&locks (70 x 10)", 18, 46, 154, 10),
                   control(ControlKind::RadioButton, kImportAsGameWindow, "&Transparent Game Window (100 x 200)", 18,
                           58, 154, 10),
                   control(ControlKind::GroupBox, kImportFitGroup, "Make it fit", 10, 80, 166, 66, style::GroupStart),
                   control(ControlKind::RadioButton, kImportFit, "&Fit: all of it, bars around it", 18, 92, 154, 10,
                           style::GroupStart | style::TabStop),
                   control(ControlKind::RadioButton, kImportFill, "Fill: &covers it, keeps the centre", 18, 104, 154,
                           10),
                   control(ControlKind::RadioButton, kImportStretch, "&Stretch: all of it, out of shape", 18, 116, 154,
                           10),
                   control(ControlKind::RadioButton, kImportCrop, "C&rop: the centre at its own size", 18, 128, 154,
                           10),
                   control(ControlKind::Text, kImportBarsLabel, "Bars:", 10, 153, 22, 10, style::GroupStart),
                   named(control(ControlKind::Text, kImportBarsSwatch, "", 34, 151, 24, 12, style::NoPrefix),
                         "Bar colour sample"),
                   control(ControlKind::PushButton, kImportBarsColour, "Bar c&olour...", 62, 150, 64, 14, kButton),
                   control(ControlKind::Text, kImportFoundSize, "Size found:", 10, 170, 80, 10),
                   control(ControlKind::Text, kImportNeededSize, "Size needed:", 94, 170, 82, 10),
                   control(ControlKind::Picture, kImportPreview, "Preview of the imported picture", 184, 8, 216, 166,
                           style::Centered),
                   control(ControlKind::Text, kImportAdvice, "", 184, 176, 216, 10, style::NoPrefix),
                   control(ControlKind::DefaultPushButton, kImportButton, "&Import", 286, 190, 54, 14,
                           kButton | style::GroupStart),
                   control(ControlKind::PushButton, gui::kIdCancel, "Cancel", 346, 190, 54, 14, kButton),
               });
    return t;
}

// Each row's place in the array sets its Listen ids. Row i gets kListenFirstRow + i *
// kListenRowStep, so row 0, the music, gets 810 to 814, and Kludro at index 3 gets 840 to 844. The
// array is sized by kMediaRowCount, so adding a row means raising that count, and Listen grows
// with it.
const MediaRow kMediaRows[kMediaRowCount] = {
    {kCmdMusic, "Music", "&Music:"},
    {kCmdPlaceBlockSound, "Place Block", "Place &Block:"},
    {kCmdLinesSound, "1,2,3 Lines", "1,2,3 &Lines:"},
    {kCmdFourLinesSound, "Kludro (4 Lines)", "&Kludro (4 Lines):"},
    {kCmdChangeLevelSound, "Change Level", "C&hange Level:"},
    {kCmdGameOverSound, "Game Over", "&Game Over:"},
};

// The file-name text uses NoPrefix, so an ampersand in a file name is shown as typed rather than
// taken as a mnemonic.
const DialogTemplate& whichSoundTemplate() {
    static const DialogTemplate t =
        dialog("WHICHSOUND", "Which Sound?", 180, 120, Placement::CenteredOnOwner, true,
               {
                   control(ControlKind::Text, kWhichSoundFile, "", 8, 7, 164, 18, style::NoPrefix),
                   control(ControlKind::Text, kWhichSoundLabel, "&Sound of the theme:", 8, 28, 164, 9),
                   control(ControlKind::ListBox, kWhichSoundList, "", 8, 38, 164, 54,
                           style::Border | style::TabStop | style::VScroll | style::NotifyParent),
                   control(ControlKind::DefaultPushButton, gui::kIdOk, "OK", 38, 99, 50, 14, kButton),
                   control(ControlKind::PushButton, gui::kIdCancel, "Cancel", 92, 99, 50, 14, kButton),
               });
    return t;
}

const DialogTemplate& listenTemplate() {
    // Built by a lambda called once, because the number of controls follows kMediaRowCount and
    // cannot be written as one fixed list.
    static const DialogTemplate t = [] {
        // Rows start below the volumes line, which covers y 7 to 17.
        constexpr int kTop = 22;
        // Each row takes 30 units: a 14-unit line of label, file, Play and Stop, then the 16-unit
        // finding at y + 14, which ends exactly where the next row begins.
        constexpr int kRowHeight = 30;
        std::vector<ControlTemplate> controls{
            control(ControlKind::Text, kListenVolumes, "", 8, 7, 284, 10, style::NoPrefix),
        };
        // A label's mnemonic moves to the row's Play, the next control that takes the focus.
        for (int row = 0; row < kMediaRowCount; ++row) {
            // Each row uses offsets 0 to 4 of its block, so the step of 10 leaves unused ids
            // between rows. For example, row 2, 1,2,3 Lines, gets ids 830 to 834.
            const int id = kListenFirstRow + row * kListenRowStep;
            // Row 5, the last one, sits at y 22 + 5 * 30 = 172.
            const int y = kTop + row * kRowHeight;
            controls.push_back(control(ControlKind::Text, id + kListenLabel, kMediaRows[row].label, 8, y + 2, 64, 10));
            controls.push_back(control(ControlKind::Text, id + kListenFile, "", 74, y + 2, 118, 10, style::NoPrefix));
            // Six rows of Play and Stop: a screen reader says which file each is for.
            ControlTemplate play = control(ControlKind::PushButton, id + kListenPlay, "Play", 196, y, 46, 14, kButton);
            // Uses the menu's name, which has no mnemonic, so the screen reader says "Play Music"
            // rather than reading the label's text with its ampersand.
            play.accessibleName = std::string("Play ") + kMediaRows[row].name;
            controls.push_back(std::move(play));
            ControlTemplate stop = control(ControlKind::PushButton, id + kListenStop, "Stop", 246, y, 46, 14, kButton);
            stop.accessibleName = std::string("Stop ") + kMediaRows[row].name;
            controls.push_back(std::move(stop));
            controls.push_back(
                control(ControlKind::Text, id + kListenFinding, "", 74, y + 14, 218, 16, style::NoPrefix));
        }
        // With six rows, bottom is 22 + 6 * 30 = 202. Close sits at 206, and the dialog is 226
        // tall, leaving 6 units below the 14-unit button. Close spans x 125 to 175, centred in the
        // 300-unit width. As the default button with kIdOk, it also answers Enter.
        const int bottom = kTop + kMediaRowCount * kRowHeight;
        controls.push_back(
            control(ControlKind::DefaultPushButton, gui::kIdOk, "&Close", 125, bottom + 4, 50, 14, kButton));
        return dialog("LISTEN", "Listen", 300, bottom + 24, Placement::CenteredOnOwner, true, std::move(controls));
    }();
    return t;
}

}  // namespace vnk::mendrit
