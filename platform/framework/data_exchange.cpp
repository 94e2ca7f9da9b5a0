/*
 * Carries one direction of transfer and the first failure found. Every DDX_ function checks failed
 * first, so after a failure the remaining calls leave members and controls untouched.
 * CDialog::UpdateData builds one, runs DoDataExchange through it, then calls reportFailure.
 */
#include "platform/framework/data_exchange.h"

#include "platform/framework/cdialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/win_app.h"

#include <vector>

namespace vnk::framework {

CDataExchange::CDataExchange(CDialog& dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), dialog_(dialog) {}

gui::Dialog& CDataExchange::controls() { return dialog_.controls(); }

// Only the first failure is kept, with its prompt; later calls are ignored.
void CDataExchange::Fail(int id, std::string prompt) {
    if (failedId_) return;
    failedId_ = id;
    prompt_ = std::move(prompt);
}

void CDataExchange::reportFailure(bool quietly) {
    if (!failedId_) return;
    gui::Dialog& dialog = controls();
    // The dialog owns the prompt, and the focus returns to the failed control whether or not the
    // prompt was shown.
    if (!quietly) appMessageBox(&dialog, prompt_, gui::Icon::Warning);
    dialog.setFocus(*failedId_);
}

namespace {

// The radio buttons of the group that starts at firstId, in template order.
std::vector<int> radioGroup(const gui::DialogTemplate& dialogTemplate, int firstId) {
    std::vector<int> ids;
    const auto& controls = dialogTemplate.controls;
    std::size_t i = 0;
    while (i < controls.size() && controls[i].id != firstId) ++i;
    for (std::size_t k = i; k < controls.size(); ++k) {
        // The group ends at the next control with GroupStart, the first control itself excepted;
        // non-radio controls inside are skipped without ending it. For radios 10 (GroupStart), 11,
        // a label, then radios 12 and 13 (GroupStart), firstId 10 gives {10, 11, 12}.
        if (k > i && (controls[k].style & gui::GroupStart)) break;
        if (controls[k].kind == gui::ControlKind::RadioButton) ids.push_back(controls[k].id);
    }
    return ids;
}

}  // namespace

void DDX_Radio(CDataExchange* dx, int firstId, int& value) {
    if (dx->failed()) return;
    const std::vector<int> ids = radioGroup(dx->dialog().dialogTemplate(), firstId);
    gui::Dialog& dialog = dx->controls();
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (dialog.isChecked(ids[k])) {
                value = static_cast<int>(k);
                break;
            }
        }
    } else {
        // A value outside 0..size-1, such as -1, leaves every button unchecked.
        for (std::size_t k = 0; k < ids.size(); ++k) dialog.setChecked(ids[k], static_cast<int>(k) == value);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    if (dx->failed()) return;
    gui::Dialog& dialog = dx->controls();
    if (dx->m_bSaveAndValidate) {
        std::optional<int> number = base::parseWholeNumber(dialog.text(id));
        // On a parse failure the member keeps its old value.
        if (!number) {
            dx->Fail(id, kPromptInteger);
            return;
        }
        value = *number;
    } else {
        dialog.setText(id, std::to_string(value));
    }
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    if (dx->failed()) return;
    gui::Dialog& dialog = dx->controls();
    // Loading converts the member's bytes to UTF-8 for the box.
    if (!dx->m_bSaveAndValidate) return dialog.setRecordText(id, value);
    std::string refusal;
    // If the box holds a character the code page lacks, the member stays as it was, and
    // recordText's message becomes the prompt.
    if (std::optional<std::string> text = dialog.recordText(id, &refusal)) value = std::move(*text);
    else dx->Fail(id, refusal);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (dx->failed()) return;
    gui::Dialog& dialog = dx->controls();
    if (dx->m_bSaveAndValidate) value = dialog.isChecked(id) ? 1 : 0;
    else dialog.setChecked(id, value != 0);
}

void DDX_Control(CDataExchange* dx, int id, CListBox& control) {
    if (dx->failed()) return;
    // Binding happens in either direction.
    control.attach(dx->dialog(), id);
}

}  // namespace vnk::framework
