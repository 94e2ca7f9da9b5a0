#include "apps/quorvel/launcher_dlg.h"

#include "apps/quorvel/about_dlg.h"
#include "apps/quorvel/game_start.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/options_dlg.h"
#include "apps/quorvel/theme_install.h"
#include "core/settings/kit_settings.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/win_app.h"
#include "platform/gui/resources.h"
#include "platform/gui/shell.h"

namespace vnk::quorvel {

using framework::CommandEntry;
using framework::handler;

CLauncherDlg::CLauncherDlg(theme::ThemeChecker& checker, gui::Window* parent, LauncherState* state)
    : CDialog(launcherDialogTemplate(), parent), checker_(checker), state_(state ? *state : programState()) {
    if (gui::findImage(kIconResource)) m_hIcon = kIconResource;
}

std::span<const CommandEntry> CLauncherDlg::messageMap() const {
    static const CommandEntry map[] = {
        {IDC_PLAY, gui::ButtonClicked, handler(&CLauncherDlg::OnPlay)},
        {IDC_RANDOM, gui::ButtonClicked, handler(&CLauncherDlg::OnRandom)},
        {IDC_OPTIONS, gui::ButtonClicked, handler(&CLauncherDlg::OnOptions)},
        {IDC_QUIT, gui::ButtonClicked, handler(&CLauncherDlg::OnQuit)},
        {IDC_THEME_LIST, gui::ListDoubleClick, handler(&CLauncherDlg::OnThemeDblClk)},
        {IDC_HOMEPAGE, gui::ButtonClicked, handler(&CLauncherDlg::OnHomePage)},
        {IDC_THEME_LIST, gui::ListSelChange, handler(&CLauncherDlg::OnThemeSelChange)},
    };
    return map;
}

void CLauncherDlg::DoDataExchange(framework::CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    framework::DDX_Control(dx, IDC_THEME_LIST, m_themeList);
    framework::DDX_Text(dx, IDC_DESCRIPTION, m_description);
}

bool CLauncherDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (framework::SystemMenu* menu = GetSystemMenu()) {
        const std::string about = loadString(IDS_ABOUTBOX);
        if (!about.empty()) {
            menu->AppendSeparator();
            menu->AppendItem(about, IDM_ABOUTBOX);
        }
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    LoadThemeList(*this, m_themeList, m_description, state_.catalogue);
    DragAcceptFiles(true);
    InstallPackages(m_packagesToInstall);
    return true;
}

void CLauncherDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id);
}

void CLauncherDlg::OnDropFiles(const std::vector<std::string>& paths) { InstallPackages(paths); }

void CLauncherDlg::InstallPackages(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    const int position = InstallThemePackages(*this, m_themeList, state_.catalogue, checker_, paths);
    if (position < 0) return;
    m_themeList.SetCurSel(position);
    OnThemeSelChange();
}

void CLauncherDlg::OnThemeSelChange() {
    const ThemeEntry* entry = state_.catalogue.entry(m_themeList.GetCurSel());
    if (!entry) return;
    m_description = entry->description;
    UpdateData(false);
}

void CLauncherDlg::OnPlay() {
    const ThemeEntry* entry = state_.catalogue.entry(m_themeList.GetCurSel());
    if (!entry) return;
    // The dialog stays out of the way while the game has the screen.
    ShowWindow(framework::SW_HIDE);
    const int result = startGame(entry->folderPath);
    if (result == kGameThemeFailed) { framework::appMessageBox(running(), "Error launching theme", gui::Icon::Error); }
    ShowWindow(framework::SW_SHOW);
}

void CLauncherDlg::OnThemeDblClk() { OnPlay(); }

void CLauncherDlg::OnRandom() {
    const int count = static_cast<int>(state_.catalogue.size());
    if (count == 0) return;
    m_themeList.SetCurSel(state_.randomPick.next(count));
    // Setting the selection raises no notification, so show the pick's description here.
    OnThemeSelChange();
    OnPlay();
}

void CLauncherDlg::OnOptions() {
    COptionsDlg options(nullptr, &state_.config);
    options.DoModal();
}

void CLauncherDlg::OnQuit() { EndDialog(0); }

void CLauncherDlg::OnHomePage() { gui::shellOpen(running(), settings::homePageAddress()); }

}  // namespace vnk::quorvel
