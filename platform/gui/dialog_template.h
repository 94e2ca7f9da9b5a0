#pragma once

#include "core/raster/picture.h"

#include <string>
#include <vector>

namespace vnk::gui {

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    Text,        // static text
    Edit,
    ListBox,
    RadioButton, // auto radio button
    CheckBox,    // auto check box
    GroupBox,
    Icon,        // static icon; `image` names it
    // Static picture. One whose `image` names a built-in picture shows it at
    // its own size; one without shows what the program gives it
    // (Dialog::setPicture) at the largest whole-number scale that fits the
    // control, square pixels and no smoothing, at the top left or, Centered,
    // in the middle. Its text is never drawn: it is what a screen reader calls it.
    Picture,
};

enum ControlStyle : unsigned {
    NoStyle = 0,
    Centered = 1u << 0,
    Sunken = 1u << 1,
    Border = 1u << 2,
    DigitsOnly = 1u << 3,
    MultiLine = 1u << 4,
    WantReturn = 1u << 5,      // a multi-line edit takes Enter as a line break
    AutoHScroll = 1u << 6,
    VScroll = 1u << 7,
    Sorted = 1u << 8,          // list box sorted without regard to case
    NotifyParent = 1u << 9,
    GroupStart = 1u << 10,
    ReadOnly = 1u << 11,
    Disabled = 1u << 12,
    NoPrefix = 1u << 13,       // '&' shown as is
    Flat = 1u << 14,
    TabStop = 1u << 15,
    NoIntegralHeight = 1u << 16,
    EscapeClears = 1u << 17,   // an edit that holds text empties itself on Esc, which then goes no further
};

// How a control follows a resizable dialog's size; the template's rectangle
// is its place at the template's size. Fixed: stays where it is.
enum ResizeRule : unsigned {
    Fixed = 0,
    GrowWidth = 1u << 0,     // its right edge keeps its distance to the dialog's right edge
    GrowHeight = 1u << 1,    // its bottom edge keeps its distance to the dialog's bottom edge
    FollowRight = 1u << 2,   // it moves with the dialog's right edge, its width kept
    FollowBottom = 1u << 3,  // it moves with the dialog's bottom edge, its height kept
};

// Where a control whose template rectangle is `place` (in pixels) lies once
// the dialog has grown by dx, dy pixels.
raster::Rect followSize(const raster::Rect& place, unsigned rule, int dx, int dy);

// A key combination that acts on a control as its mnemonic would: a button is
// pressed, any other control takes the focus.
struct DialogKey {
    std::string keys;  // "Ctrl+F", "Delete": the desktop's portable key names
    int target = -1;
    int whileIn = -1;  // -1: anywhere in the dialog; else only while this control has the focus
};

struct ControlTemplate {
    ControlTemplate() = default;
    ControlTemplate(ControlKind kind, int id, std::string text, int x, int y, int width, int height,
                    unsigned style = NoStyle, std::string image = {}, std::string accessibleName = {},
                    unsigned resize = Fixed);

    ControlKind kind = ControlKind::Text;
    int id = -1;           // -1: no id (static texts, group boxes)
    std::string text;      // "\n" breaks lines; '&' marks the mnemonic unless NoPrefix
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    unsigned style = NoStyle;
    std::string image;     // for Icon and Picture: the resource name
    // What a screen reader calls the control where the rule of accessibleNames
    // would not do (the text before a box is an instruction, two buttons share a
    // text, a picture); empty: the rule decides.
    std::string accessibleName;
    unsigned resize = Fixed;  // ResizeRule bits, for a resizable dialog
};

enum class Placement {
    CenteredOnOwner,  // centred over the owner, or the screen without one
    FromOwner,        // at (x, y) dialog units from the owner's client origin
    CenteredOnScreen,
};

struct DialogTemplate {
    std::string name;      // "NEWTHEME", "102": for records and messages
    std::string caption;
    int width = 0, height = 0;  // dialog units
    std::string fontName = "MS Sans Serif";
    int fontPoints = 8;
    Placement placement = Placement::CenteredOnOwner;
    int x = 0, y = 0;
    bool systemMenu = true;
    bool taskbarButton = false;  // a window of its own on the task bar, never kept over its owner
    // The user may make it larger than the template's size (never smaller);
    // each control follows its resize rule.
    bool resizable = false;
    std::vector<ControlTemplate> controls;  // template order = tab order
    std::vector<DialogKey> keys;
};

// Classic notification codes, as command messages carry them.
enum Notification : int {
    ButtonClicked = 0,
    ListSelChange = 1,
    ListDoubleClick = 2,
    ListSetFocus = 4,
    ListKillFocus = 5,
    EditSetFocus = 0x100,
    EditKillFocus = 0x200,
    EditChange = 0x300,
};

// Whether a control of this kind can hold the focus: such controls are the
// tab stops, mnemonic targets and first-focus candidates of a dialog.
bool takesFocus(ControlKind kind);
// Whether Tab stops at the control and a dialog may give it the first focus:
// it takes the focus, and an edit box only when its template marks it a tab
// stop (a box that only shows text may stay out of the way). A click still
// focuses such a box.
bool isTabStop(const ControlTemplate& control);

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kSysCommandClose = 0xF060;

}  // namespace vnk::gui
