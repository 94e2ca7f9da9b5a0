/*
 * Builds the about box from the launcher's shared about-dialog template.
 */
#include "apps/quorvel/about_dlg.h"

#include "apps/quorvel/launcher_resources.h"

namespace vnk::quorvel {

CAboutDlg::CAboutDlg(gui::Window* parent) : CDialog(aboutDialogTemplate(), parent) {}

}  // namespace vnk::quorvel
