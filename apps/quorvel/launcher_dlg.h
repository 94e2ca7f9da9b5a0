#pragma once

#include "apps/quorvel/launcher_state.h"
#include "platform/framework/cdialog.h"
#include "platform/framework/list_box.h"

#include <string>
#include <vector>

namespace vnk::theme {
class ThemeChecker;
}

namespace vnk::quorvel {

// The launcher's one window: the installed themes, the selected one's
// description, and the buttons that start the game. Packages it installs are
// checked by `checker`.
class CLauncherDlg : public framework::CDialog {
public:
    explicit CLauncherDlg(theme::ThemeChecker& checker, gui::Window* parent = nullptr,
                          LauncherState* state = nullptr);

    std::string m_hIcon;  // the application icon's resource name; "" when not built in
    framework::CListBox m_themeList;
    std::string m_description;
    // Theme packages to install as the dialog opens (the command line's).
    std::vector<std::string> m_packagesToInstall;

protected:
    void DoDataExchange(framework::CDataExchange* dx) override;
    bool OnInitDialog() override;
    void OnSysCommand(int id) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;
    std::span<const framework::CommandEntry> messageMap() const override;

    void OnPlay();
    void OnRandom();
    void OnOptions();
    void OnQuit();
    void OnThemeDblClk();
    void OnHomePage();
    void OnThemeSelChange();

private:
    // Installs the packages, then selects the last theme installed and shows its description.
    void InstallPackages(const std::vector<std::string>& paths);

    theme::ThemeChecker& checker_;
    LauncherState& state_;
};

}  // namespace vnk::quorvel
