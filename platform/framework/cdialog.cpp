/*
 * Adapts gui::DialogProc callbacks to framework-style virtual handlers. DoModal hands the template
 * and an owner to gui::runDialog. Each callback first stores the running gui::Dialog in running_,
 * so members such as EndDialog, UpdateData and ShowWindow act only while the dialog runs; outside
 * a run they do nothing or give false or nullptr, and controls aborts. Commands go through
 * messageMap before the default OK and Cancel handling.
 */
#include "platform/framework/cdialog.h"

#include "platform/framework/data_exchange.h"
#include "platform/framework/win_app.h"

#include <cstdio>
#include <cstdlib>

namespace vnk::framework {

CDialog::CDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* parent)
    : template_(dialogTemplate), parent_(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    gui::Window* owner = parent_;
    if (!owner) {
        // Like the framework: an ownerless dialog belongs to the main dialog while it runs.
        CWinApp* app = AfxGetApp();
        // The owner is the main dialog's running window, so it is nullptr when the main dialog is
        // not running; a main dialog never owns itself.
        if (app && app->m_pMainWnd && app->m_pMainWnd != this) owner = app->m_pMainWnd->running();
    }
    // The previous running_ is saved and restored after runDialog, so running() reads nullptr
    // again once DoModal returns.
    gui::Dialog* outer = running_;  // a dialog object runs once at a time, but keep it sound
    const int result = gui::runDialog(template_, owner, *this);
    running_ = outer;
    // The menu wrapper refers to the dialog that just ended, so it is dropped; the next run builds
    // a fresh one.
    systemMenu_.reset();
    return result;
}

gui::Dialog& CDialog::controls() {
    // Aborts with the template's name rather than dereference a null dialog.
    if (!running_) {
        std::fprintf(stderr, "vnk: dialog %s used while not running\n", template_.name.c_str());
        std::abort();
    }
    return *running_;
}

void CDialog::EndDialog(int result) {
    if (running_) running_->end(result);
}

bool CDialog::UpdateData(bool saveAndValidate) {
    if (!running_) return false;
    // While the prompt of a failed exchange is up, focus moves it causes must
    // not start another exchange (and another prompt).
    if (saveAndValidate && reportingFailure_) return false;
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(&dx);
    if (dx.failed()) {
        // Once per user action: any later attempt (OK again, Enter) reports anew.
        const int id = *dx.failedId();
        const unsigned action = running_->userActions();
        const bool seen = reportedFailure_ && reportedFailure_->id == id && reportedFailure_->action == action;
        reportedFailure_ = ReportedFailure{id, action};
        // This flag stays set while the prompt is up, so a nested UpdateData(true) returns false
        // at once.
        reportingFailure_ = true;
        dx.reportFailure(seen);
        reportingFailure_ = false;
        return false;
    }
    // Success forgets the last failure, so the next failure prompts again.
    reportedFailure_.reset();
    return true;
}

void CDialog::ShowWindow(ShowCommand command) {
    if (running_) running_->setVisible(command != SW_HIDE);
}

bool CDialog::IsWindowVisible() const { return running_ && running_->isVisible(); }

bool CDialog::IsIconic() const { return running_ && running_->isMinimized(); }

SystemMenu* CDialog::GetSystemMenu() {
    if (!running_ || !template_.systemMenu) return nullptr;
    // The wrapper is built on first request and reused for the rest of the run.
    if (!systemMenu_) systemMenu_.emplace(*running_);
    return &*systemMenu_;
}

void CDialog::SetIcon(std::string_view imageName, bool /*bigIcon*/) {
    // One icon serves both sizes; the desktop scales it.
    if (running_ && !imageName.empty()) running_->setIcon(imageName);
}

bool CDialog::OnInitDialog() {
    // Fills the controls from the members; any exchange failure here is not shown to the user.
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(gui::kIdOk);
}

void CDialog::OnCancel() { EndDialog(gui::kIdCancel); }

void CDialog::OnSysCommand(int id) {
    // The base handler turns the system Close command into a Cancel click.
    if (running_) gui::DialogProc::onSysCommand(*running_, id);
}

bool CDialog::onInit(gui::Dialog& dialog) {
    // onInit is the first callback, and running_ is set before OnInitDialog so its
    // UpdateData(false) can reach the controls.
    running_ = &dialog;
    return OnInitDialog();
}

void CDialog::onCommand(gui::Dialog& dialog, int id, int notification) {
    running_ = &dialog;
    // The first row that matches id and notification and has a handler wins, and handled commands
    // skip the OK and Cancel defaults.
    for (const CommandEntry& entry : messageMap()) {
        if (entry.id == id && entry.notification == notification && entry.handler) {
            (this->*entry.handler)();
            return;
        }
    }
    // Only button clicks on the OK and Cancel ids reach the default handlers.
    if (notification != gui::ButtonClicked) return;
    if (id == gui::kIdOk)
        OnOK();
    else if (id == gui::kIdCancel)
        OnCancel();
}

void CDialog::onSysCommand(gui::Dialog& dialog, int id) {
    running_ = &dialog;
    OnSysCommand(id);
}

void CDialog::onDropFiles(gui::Dialog& dialog, const std::vector<std::string>& paths) {
    running_ = &dialog;
    OnDropFiles(paths);
}

void CDialog::onSize(gui::Dialog& dialog, int width, int height) {
    running_ = &dialog;
    OnSize(width, height);
}

void CDialog::onDestroy(gui::Dialog& dialog) {
    running_ = &dialog;
    OnDestroy();
}

void CDialog::DragAcceptFiles(bool accept) {
    if (running_) running_->acceptDroppedFiles(accept);
}

}  // namespace vnk::framework
