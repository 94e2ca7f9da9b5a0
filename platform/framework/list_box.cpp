/*
 * Forwards list box calls to the gui::Dialog list functions, going through CDialog::running each
 * time, so every call checks that the bound dialog is running. The wrapper stores only the dialog
 * and id, so it keeps working in a later DoModal of the same dialog. DeleteString and GetText
 * check positions against the current count first.
 */
#include "platform/framework/list_box.h"

#include "platform/framework/cdialog.h"

namespace vnk::framework {

void CListBox::attach(CDialog& dialog, int id) {
    dialog_ = &dialog;
    id_ = id;
}

gui::Dialog* CListBox::running() const { return dialog_ ? dialog_->running() : nullptr; }

int CListBox::AddString(std::string_view text) {
    gui::Dialog* dialog = running();
    return dialog ? dialog->listAdd(id_, text) : -1;
}

std::vector<int> CListBox::AddStrings(std::span<const std::string> texts) {
    gui::Dialog* dialog = running();
    // When the list cannot be reached, the result holds one -1 for each text.
    return dialog ? dialog->listAddMany(id_, texts) : std::vector<int>(texts.size(), -1);
}

int CListBox::DeleteString(int position) {
    gui::Dialog* dialog = running();
    // An out-of-range position gives -1 and leaves the list untouched.
    if (!dialog || position < 0 || position >= dialog->listCount(id_)) return -1;
    dialog->listDelete(id_, position);
    return dialog->listCount(id_);
}

void CListBox::ResetContent() {
    // Position -1 tells listDelete to remove every entry.
    if (gui::Dialog* dialog = running()) dialog->listDelete(id_, -1);
}

void CListBox::SetCurSel(int position) {
    // The position goes to listSelect unchecked.
    if (gui::Dialog* dialog = running()) dialog->listSelect(id_, position);
}

int CListBox::GetCurSel() const {
    gui::Dialog* dialog = running();
    return dialog ? dialog->listSelection(id_) : -1;
}

int CListBox::GetCount() const {
    gui::Dialog* dialog = running();
    return dialog ? dialog->listCount(id_) : 0;
}

std::string CListBox::GetText(int position) const {
    gui::Dialog* dialog = running();
    if (!dialog || position < 0 || position >= dialog->listCount(id_)) return {};
    return dialog->listText(id_, position);
}

}  // namespace vnk::framework
