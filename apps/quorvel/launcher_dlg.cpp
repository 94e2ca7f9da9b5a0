#include "apps/quorvel/launcher_dlg.h"

#include "apps/quorvel/about_dlg.h"
#include "apps/quorvel/game_start.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/options_dlg.h"
#include "apps/quorvel/theme_install.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/win_app.h"
#include "platform/gui/resources.h"
#include "platform/gui/shell.h"
#include "core/settings/kit_settings.h"

namespace vnk::launcher {

using platform::CommandEntry;
using platform::handler;

CLauncherDlg::CLauncherDlg(platform::Window* parent, LauncherState* state)
    : CDialog(launcherDialogTemplate(), parent), state_(state ? *state : programState()) {
    if (platform::findImage(kIconResource)) m_hIcon = kIconResource;
}

std::span<const CommandEntry> CLauncherDlg::messageMap() const {
    static const CommandEntry map[] = {
        {IDC_PLAY, platform::ButtonClicked, handler(&CLauncherDlg::OnPlay)},
        {IDC_RANDOM, platform::ButtonClicked, handler(&CLauncherDlg::OnRandom)},
        {IDC_OPTIONS, platform::ButtonClicked, handler(&CLauncherDlg::OnOptions)},
        {IDC_QUIT, platform::ButtonClicked, handler(&CLauncherDlg::OnQuit)},
        {IDC_THEME_LIST, platform::ListDoubleClick, handler(&CLauncherDlg::OnThemeDblClk)},
        {IDC_HOMEPAGE, platform::ButtonClicked, handler(&CLauncherDlg::OnHomePage)},
        {IDC_THEME_LIST, platform::ListSelChange, handler(&CLauncherDlg::OnThemeSelChange)},
    };
    return map;
}

void CLauncherDlg::DoDataExchange(platform::CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    platform::DDX_Control(dx, IDC_THEME_LIST, m_themeList);
    platform::DDX_Text(dx, IDC_DESCRIPTION, m_description);
}

bool CLauncherDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (platform::SystemMenu* menu = GetSystemMenu()) {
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
    const int position = InstallThemePackages(*this, m_themeList, state_.catalogue, paths);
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
    ShowWindow(platform::SW_HIDE);
    const int result = startGame(entry->folderPath);
    if (result == kGameThemeFailed) {
        platform::appMessageBox(running(), "Error launching theme", platform::Icon::Error);
    }
    ShowWindow(platform::SW_SHOW);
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

void CLauncherDlg::OnHomePage() { platform::shellOpen(running(), theme::homePageAddress()); }

}  // namespace vnk::launcher
