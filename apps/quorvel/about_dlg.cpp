#include "apps/quorvel/about_dlg.h"

#include "apps/quorvel/launcher_resources.h"

namespace vnk::launcher {

CAboutDlg::CAboutDlg(platform::Window* parent) : CDialog(aboutDialogTemplate(), parent) {}

}  // namespace vnk::launcher
