/*
 * Installs each given theme package into the Themes folder and puts each installed theme into the
 * dialog's list and the catalogue. InstallThemePackages runs package::installPackage inside
 * gui::runBusy, and the replace question that installPackage asks is sent back to the window's
 * thread through onWindowThread. Refusals and the checker's findings are shown in message boxes
 * once the busy work has ended. addInstalled then reads the new theme's description. It either
 * overwrites the catalogue entry of that name or adds a list row and inserts the entry at the
 * index the list chose, so list and catalogue share positions.
 */
#include "apps/quorvel/theme_install.h"

#include "apps/quorvel/launcher_settings.h"
#include "base/files.h"
#include "core/package/package_install.h"
#include "core/theme/theme_check.h"
#include "platform/framework/cdialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/win_app.h"
#include "platform/gui/busy_work.h"

#include <stdexcept>

namespace vnk::quorvel {

namespace {

// The theme just installed into the list and the catalogue; its position, or -1.
int addInstalled(framework::CListBox& list, ThemeCatalogue& catalogue, const std::string& name) {
    const std::optional<std::string> root = base::resolveExisting(kThemeRootFolder);
    if (!root) return -1;
    ThemeEntry entry;
    // The stored path is absolute: the current directory joined with the folder's name as
    // resolveExisting spells it. Later reads of the theme therefore do not depend on the current
    // directory.
    entry.folderPath = base::joinPath(base::joinPath(base::currentDirectory(), base::baseName(*root)), name);
    try {
        entry.description = ReadThemeDescription(name, *root);
    } catch (const std::invalid_argument&) {
        // The theme's files stay installed, but it gets no row, and the caller's last position is
        // left as it was.
        return -1;
    }
    // The list sorts without regard to case, so a replaced theme keeps its place.
    if (const int position = catalogue.find(name); position >= 0) {
        *catalogue.entry(position) = std::move(entry);
        return position;
    }
    const int position = list.AddString(name);
    // The catalogue takes the entry at the same index the list gave the new row, which keeps the
    // two aligned.
    if (position < 0 || !catalogue.insert(position, std::move(entry))) return -1;
    return position;
}

}  // namespace

int InstallThemePackages(framework::CDialog& owner, framework::CListBox& list, ThemeCatalogue& catalogue,
                         theme::ThemeChecker& checker, const std::vector<std::string>& packages,
                         std::vector<InstalledTheme>* installed) {
    int last = -1;
    for (const std::string& package : packages) {
        package::InstallResult result;
        gui::runBusy(owner.running(), "Installing " + base::baseName(package) + "...", [&] {
            result = package::installPackage(checker, package, kThemeRootFolder,
                                             [&](const std::string& name, std::size_t notInPackage) {
                // The flag is read after onWindowThread returns, so the player's answer reaches
                // installPackage through this capture.
                bool yes = false;
                gui::onWindowThread([&] {
                    yes = gui::messageBox(owner.running(), package::replaceQuestion(name, notInPackage),
                                          framework::appName(), gui::Icon::Warning,
                                          gui::Buttons::YesNo) == gui::Answer::Yes;
                });
                return yes;
            });
        });
        if (!result.status) {
            framework::appMessageBox(owner.running(), result.status.message(), gui::Icon::Error);
            continue;
        }
        // A good status with nothing installed is passed over without any message.
        if (!result.installed) continue;
        if (installed) installed->push_back(InstalledTheme{result.themeName, result.replaced});
        // Only what the player should know of: the checker's warnings, files left out.
        if (!result.findings.empty() || !result.leftOut.empty()) {
            framework::appMessageBox(owner.running(), package::installedMessage(result), gui::Icon::None);
        }
        // last tracks the most recent theme that got a position. A later package that fails or is
        // refused does not reset it.
        if (const int position = addInstalled(list, catalogue, result.themeName); position >= 0) last = position;
    }
    return last;
}

}  // namespace vnk::quorvel
