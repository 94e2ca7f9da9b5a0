/*
 * Checks that each of the five editor dialog templates matches a table written out by hand.
 * dialogRows holds one DialogRow per dialog: the function that produces its template, the expected
 * header values, and its controls in the order the template must list them. The single test walks
 * the table and calls each producer. It compares the header, the shared font and the placement,
 * then each control by index. Because controls are matched by position, reordering either side
 * fails the test even when the same controls are present.
 */
#include "apps/mendrit/shell/dialog_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::mendrit {
namespace {

using gui::ControlKind;
using gui::Placement;
using namespace gui;  // the style bits

// One expected control. style is an OR of gui style bits, with gui::NoStyle where a control has
// none.
struct ControlRow {
    gui::ControlKind kind;
    int id;
    const char* text;
    int x, y, width, height;
    unsigned style;
};

// One expected dialog. made returns the template by reference. x and y are compared only when
// placement is FromOwner; see the test below.
struct DialogRow {
    const gui::DialogTemplate& (*made)();
    const char* name;
    const char* caption;
    int width, height;
    gui::Placement placement;
    int x, y;
    bool systemMenu;
    std::vector<ControlRow> controls;
};

// Short aliases for the control kinds, so each row fits on a line or two.
constexpr gui::ControlKind kDefault = gui::ControlKind::DefaultPushButton;
constexpr gui::ControlKind kPush = gui::ControlKind::PushButton;
constexpr gui::ControlKind kText = gui::ControlKind::Text;
constexpr gui::ControlKind kEdit = gui::ControlKind::Edit;
constexpr gui::ControlKind kList = gui::ControlKind::ListBox;

// The five dialogs of the editor, written out control by control.
const std::vector<DialogRow>& dialogRows() {
    // A function-local static, built on the first call and returned by reference afterwards.
    // Within each dialog, the order of the controls list is the order checked against the
    // template.
    static const std::vector<DialogRow> rows = {
        {&newThemeTemplate,
         "NEWTHEME",
         "Create New Theme",
         192,
         86,
         gui::Placement::CenteredOnScreen,
         0,
         0,
         false,
         {
             {kDefault, 1, "OK", 30, 60, 50, 14, gui::TabStop},
             {kPush, 2, "Cancel", 100, 60, 50, 14, gui::TabStop},
             {kText, 250, "Please enter the name of your new theme\n(maximum 76 characters)", 17, 5, 150, 20,
              gui::Centered},
             {kEdit, 201, "", 17, 35, 150, 12, gui::Border | gui::TabStop | gui::AutoHScroll},
         }},
        {&transparencyTemplate,
         "SELECTTLEVEL",
         "Window Transparency Level",
         189,
         92,
         gui::Placement::FromOwner,
         220,
         20,
         true,
         {
             {kDefault, 220, "Apply", 38, 62, 50, 14, gui::TabStop},
             {kPush, 1, "Ok", 101, 62, 50, 14, gui::TabStop},
             {kText, 250,
              "Please enter a value between 0 and 255.\n(0 = Completely transparent; 255 = Completely solid)", 13, 14,
              166, 18, gui::Centered},
             {kEdit, 202, "", 65, 38, 60, 14, gui::Border | gui::TabStop | gui::DigitsOnly | gui::AutoHScroll},
         }},
        // Wider than the classic 322 for the colour choosers, which follow the classic controls.
        {&fontOptionsTemplate,
         "FONTOPTIONS",
         "Font Options",
         378,
         174,
         gui::Placement::FromOwner,
         220,
         20,
         true,
         {
             {kText, 304, "Click here when you're done:", 153, 127, 97, 10, gui::NoStyle},
             {kPush, 1, "OK", 251, 125, 50, 14, gui::TabStop},
             {kList, 305, "", 8, 34, 111, 132,
              gui::Border | gui::TabStop | gui::VScroll | gui::NotifyParent | gui::NoIntegralHeight},
             {kText, 303,
              "Select a color from the list provided and click on Apply to set the Font Color or Font Shadow "
              "Color. You can also type in your own color index in the boxes provided (value between 0 and "
              "65535).",
              3, 6, 314, 19, gui::Centered},
             {kEdit, 306, "", 194, 55, 50, 14, gui::Border | gui::TabStop | gui::DigitsOnly | gui::AutoHScroll},
             {kText, 300, "Font Color:", 156, 57, 35, 8, gui::NoStyle},
             {kEdit, 307, "", 194, 73, 50, 14, gui::Border | gui::TabStop | gui::DigitsOnly | gui::AutoHScroll},
             {kPush, 308, "Apply", 251, 55, 50, 14, gui::TabStop},
             {kPush, 309, "Apply", 251, 73, 50, 14, gui::TabStop},
             {kText, 301, "Font Shadow Color:", 129, 75, 63, 8, gui::NoStyle},
             {kText, 302, "Use Font Shadow?", 127, 93, 64, 10, gui::NoStyle},
             {kPush, 310, "Yes", 194, 91, 50, 14, gui::TabStop},
             {kPush, 311, "No", 251, 91, 50, 14, gui::TabStop},
             {kPush, 312, "Choose...", 306, 55, 50, 14, gui::TabStop},
             {kPush, 313, "Choose...", 306, 73, 50, 14, gui::TabStop},
             {kText, 314, "", 360, 55, 12, 14, gui::Sunken | gui::Border},
             {kText, 315, "", 360, 73, 12, 14, gui::Sunken | gui::Border},
         }},
        {&descriptionTemplate,
         "DESCRIPTION",
         "Enter Description",
         219,
         202,
         gui::Placement::CenteredOnScreen,
         0,
         0,
         true,
         {
             {kDefault, 1, "OK", 48, 164, 50, 14, gui::TabStop},
             {kPush, 2, "Cancel", 120, 164, 50, 14, gui::TabStop},
             {kEdit, 401, "", 27, 48, 165, 97,
              gui::Border | gui::TabStop | gui::MultiLine | gui::VScroll | gui::WantReturn},
             {kText, 402,
              "In the box below, enter the text you wish to appear when selecting your theme in the game (e.g. "
              "Graphics artist, Music composer, what the theme represents, etc.)",
              19, 10, 181, 27, gui::Sunken},
         }},
        {&startingVolumeTemplate,
         "SETVOLUME",
         "Set Starting Volume",
         164,
         100,
         gui::Placement::CenteredOnScreen,
         0,
         0,
         true,
         {
             {kDefault, 1, "OK", 26, 73, 50, 14, gui::TabStop},
             {kPush, 2, "Cancel", 87, 73, 50, 14, gui::TabStop},
             {kText, 504, "Set the starting volume for the\nmusic and sound for this theme.", 27, 13, 109, 20,
              gui::Centered | gui::Sunken | gui::Border},
             {kEdit, 500, "", 89, 36, 43, 13, gui::Border | gui::TabStop | gui::DigitsOnly},
             {kEdit, 501, "", 89, 51, 43, 13, gui::Border | gui::TabStop | gui::DigitsOnly},
             {kText, 502, "Music (0 - 64):", 34, 37, 46, 10, gui::NoStyle},
             {kText, 503, "Sound (0 - 64):", 31, 53, 49, 10, gui::NoStyle},
         }},
    };
    return rows;
}

TEST(EditorDialogTemplates, EachDialogAsWrittenControlByControl) {
    for (const DialogRow& row : dialogRows()) {
        // made() returns a reference, so t names the template the producer holds rather than a
        // copy taken here.
        const gui::DialogTemplate& t = row.made();
        // Labels every failure below with the dialog's resource name, since a single test covers
        // all five dialogs.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(t.name, row.name);
        EXPECT_EQ(t.caption, row.caption);
        EXPECT_EQ(t.width, row.width);
        EXPECT_EQ(t.height, row.height);
        // Every dialog shares this font, so the table leaves it out.
        EXPECT_EQ(t.fontName, "MS Sans Serif");
        EXPECT_EQ(t.fontPoints, 8);
        EXPECT_EQ(t.placement, row.placement);
        // CenteredOnScreen dialogs take no position from the template, so their x and y are not
        // compared.
        if (row.placement == gui::Placement::FromOwner) {
            EXPECT_EQ(t.x, row.x);
            EXPECT_EQ(t.y, row.y);
        }
        EXPECT_EQ(t.systemMenu, row.systemMenu);
        // None of the five dialogs has a taskbar button.
        EXPECT_FALSE(t.taskbarButton);
        // An ASSERT, so the index loop never reads past the end of t.controls. A mismatch here
        // ends the whole test, and the dialogs after this one go unchecked.
        ASSERT_EQ(t.controls.size(), row.controls.size());
        for (std::size_t i = 0; i < row.controls.size(); ++i) {
            const gui::ControlTemplate& c = t.controls[i];
            const ControlRow& want = row.controls[i];
            // The control id tells which control failed within the dialog already named by the
            // outer trace.
            SCOPED_TRACE(want.id);
            EXPECT_EQ(c.kind, want.kind);
            EXPECT_EQ(c.id, want.id);
            EXPECT_EQ(c.text, want.text);
            EXPECT_EQ(c.x, want.x);
            EXPECT_EQ(c.y, want.y);
            EXPECT_EQ(c.width, want.width);
            EXPECT_EQ(c.height, want.height);
            EXPECT_EQ(c.style, want.style);
        }
    }
}

}  // namespace
}  // namespace vnk::mendrit
