#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::gui {
class Dialog;
}

namespace vnk::framework {

class CDialog;

// A list box control of a dialog, bound by DDX_Control. Unbound, or while
// its dialog is not running, it reads as an empty list and takes nothing.
class CListBox {
public:
    void attach(CDialog& dialog, int id);
    bool isAttached() const { return dialog_ != nullptr; }
    int id() const { return id_; }

    // Gives the new entry's position (its sorted place in a sorted list); -1 on failure.
    int AddString(std::string_view text);
    // Adds them all in one pass, as AddString on each in turn would; gives each
    // one's position once all are in (all -1 on failure).
    std::vector<int> AddStrings(std::span<const std::string> texts);
    // Takes the entry out; gives the count left, or -1 on failure.
    int DeleteString(int position);
    void ResetContent();            // empties the list
    void SetCurSel(int position);   // -1 clears; sends no notification
    int GetCurSel() const;          // -1: none
    int GetCount() const;
    std::string GetText(int position) const;

private:
    gui::Dialog* running() const;  // the bound dialog while it runs, else nullptr

    CDialog* dialog_ = nullptr;
    int id_ = -1;
};

}  // namespace vnk::framework
