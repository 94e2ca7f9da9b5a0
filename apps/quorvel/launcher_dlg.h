#pragma once

#include "apps/quorvel/launcher_state.h"
#include "apps/quorvel/player_record.h"
#include "apps/quorvel/preview_shelf.h"
#include "apps/quorvel/window_size_store.h"
#include "platform/framework/cdialog.h"
#include "platform/framework/list_box.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vnk::theme {
class ThemeChecker;
}

namespace vnk::quorvel {

class PreviewWorker;

// The launcher's one window: the installed themes, the selected one's
// description, screen and the player's record on it, and the buttons that
// start the game. Packages it installs are checked by `checker`.
class CLauncherDlg : public framework::CDialog {
public:
    explicit CLauncherDlg(theme::ThemeChecker& checker, gui::Window* parent = nullptr,
                          LauncherState* state = nullptr);
    ~CLauncherDlg() override;

    std::string m_hIcon;  // the application icon's resource name; "" when not built in
    framework::CListBox m_themeList;
    std::string m_description;
    // Theme packages to install as the dialog opens (the command line's).
    std::vector<std::string> m_packagesToInstall;
    // Where the previews are kept between runs ("": none) and the file that
    // keeps the window's size ("": none).
    std::string m_previewCacheFolder;
    std::string m_windowSizeFile;

    // Sent by the preview worker's thread when previews are ready.
    static constexpr int kPreviewsReady = 0x7001;

protected:
    void DoDataExchange(framework::CDataExchange* dx) override;
    bool OnInitDialog() override;
    void OnSysCommand(int id) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;
    void OnSize(int width, int height) override;
    void OnDestroy() override;
    std::span<const framework::CommandEntry> messageMap() const override;

    void OnPlay();
    void OnRandom();
    void OnOptions();
    void OnQuit();
    void OnThemeDblClk();
    void OnHomePage();
    void OnThemeSelChange();
    void OnFindChange();
    void OnRemove();
    void OnPreviewsReady();

private:
    // Installs the packages, then selects the last theme installed and shows its description.
    void InstallPackages(const std::vector<std::string>& paths);

    // The catalogue's entry at a list position, through the filter.
    int CatalogueIndex(int listPosition) const;
    const ThemeEntry* EntryAt(int listPosition) const;
    // Fills the list with the themes the search box lets through, the given
    // one selected when it is among them, else the first.
    void ShowFound(int keepCatalogueIndex);
    // The selected theme's description and all beside it, or nothing when none is selected.
    void ShowSelection();
    // Everything shown of the selected theme beside its description.
    void ShowSelectedExtras();
    void ShowPreview();
    void ShowRecord();
    void ShowCount();
    void SetStatus(const std::string& text);

    theme::ThemeChecker& checker_;
    LauncherState& state_;
    std::vector<int> m_shown;  // list position -> catalogue index
    PlayerRecord m_record;
    PreviewShelf m_shelf;
    std::unique_ptr<PreviewWorker> m_previews;
    SavedWindowSize m_initialSize;               // the template's
    std::optional<SavedWindowSize> m_savedSize;  // as the file had it
    SavedWindowSize m_size;                      // as the window has it
};

}  // namespace vnk::quorvel
