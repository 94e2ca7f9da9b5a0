#include "apps/quorvel/launcher_app.h"

#include "apps/quorvel/launcher_dlg.h"

namespace vnk::quorvel {

bool CLauncherApp::InitInstance() {
    CWinApp::InitInstance();
    CLauncherDlg dialog(checker_);
    dialog.m_packagesToInstall = m_packagesToInstall;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // The dialog was the whole program; no message loop follows.
    return false;
}

}  // namespace vnk::quorvel
