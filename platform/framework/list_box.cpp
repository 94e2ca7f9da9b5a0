#include "platform/framework/list_box.h"

#include "platform/framework/cdialog.h"

namespace vnk::platform {

void CListBox::attach(CDialog& dialog, int id) {
    dialog_ = &dialog;
    id_ = id;
}

Dialog* CListBox::running() const { return dialog_ ? dialog_->running() : nullptr; }

int CListBox::AddString(std::string_view text) {
    Dialog* dialog = running();
    return dialog ? dialog->listAdd(id_, text) : -1;
}

std::vector<int> CListBox::AddStrings(std::span<const std::string> texts) {
    Dialog* dialog = running();
    return dialog ? dialog->listAddMany(id_, texts) : std::vector<int>(texts.size(), -1);
}

void CListBox::SetCurSel(int position) {
    if (Dialog* dialog = running()) dialog->listSelect(id_, position);
}

int CListBox::GetCurSel() const {
    Dialog* dialog = running();
    return dialog ? dialog->listSelection(id_) : -1;
}

int CListBox::GetCount() const {
    Dialog* dialog = running();
    return dialog ? dialog->listCount(id_) : 0;
}

std::string CListBox::GetText(int position) const {
    Dialog* dialog = running();
    if (!dialog || position < 0 || position >= dialog->listCount(id_)) return {};
    return dialog->listText(id_, position);
}

}  // namespace vnk::platform
