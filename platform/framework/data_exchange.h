#pragma once

#include "base/number_text.h"

#include <optional>
#include <string>

namespace vnk::gui {
class Dialog;
}

namespace vnk::framework {

class CDialog;
class CListBox;

// One transfer between a dialog's members and its controls. After the first
// control that cannot be taken over, the rest of the exchange is skipped.
class CDataExchange {
public:
    CDataExchange(CDialog& dialog, bool saveAndValidate);

    const bool m_bSaveAndValidate;

    CDialog& dialog() { return dialog_; }
    gui::Dialog& controls();
    bool failed() const { return failedId_.has_value(); }

    // Marks the exchange failed at control id; the prompt is shown once the
    // exchange is over, and the focus goes back to that control.
    void Fail(int id, std::string prompt);
    // quietly: the focus goes back without the prompt.
    void reportFailure(bool quietly = false);
    std::optional<int> failedId() const { return failedId_; }

private:
    CDialog& dialog_;
    std::optional<int> failedId_;
    std::string prompt_;
};

// The standard prompt for a box that must hold a whole number.
inline constexpr const char* kPromptInteger = "Please enter an integer.";

// The index of the checked radio button, counting the group's radio buttons
// in template order from firstId up to the next control that starts a group;
// -1 when none is checked.
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
// A whole number, optionally signed, blanks around it allowed.
void DDX_Text(CDataExchange* dx, int id, int& value);
// Single-byte text (the program's code page, Windows-1252) against the box's
// Unicode; a character the code page cannot hold fails the exchange.
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// Binds the wrapper to the control for the rest of the dialog's run.
void DDX_Control(CDataExchange* dx, int id, CListBox& control);

}  // namespace vnk::framework
