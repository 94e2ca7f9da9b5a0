/*
 * Builds the about dialog from its template with the given parent window.
 */
#include "launcher/about_dlg.h"

#include "launcher/launcher_resources.h"

namespace vnk::launcher {

CAboutDlg::CAboutDlg(platform::Window* parent) : CDialog(aboutDialogTemplate(), parent) {}

}  // namespace vnk::launcher
