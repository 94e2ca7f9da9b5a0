#include "apps/quorvel/theme_install.h"

#include "apps/quorvel/launcher_settings.h"
#include "core/package/package_install.h"
#include "platform/framework/cdialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/win_app.h"
#include "platform/system/files.h"

#include <stdexcept>

namespace vnk::launcher {

namespace {

// The theme just installed into the list and the catalogue; its position, or -1.
int addInstalled(platform::CListBox& list, ThemeCatalogue& catalogue, const std::string& name) {
    const std::optional<std::string> root = platform::resolveExisting(kThemeRootFolder);
    if (!root) return -1;
    ThemeEntry entry;
    entry.folderPath = platform::joinPath(platform::joinPath(platform::currentDirectory(), platform::baseName(*root)), name);
    try {
        entry.description = ReadThemeDescription(name, *root);
    } catch (const std::invalid_argument&) {
        return -1;
    }
    // The list sorts without regard to case, so a replaced theme keeps its place.
    if (const int position = catalogue.find(name); position >= 0) {
        *catalogue.entry(position) = std::move(entry);
        return position;
    }
    const int position = list.AddString(name);
    if (position < 0 || !catalogue.insert(position, std::move(entry))) return -1;
    return position;
}

}  // namespace

int InstallThemePackages(platform::CDialog& owner, platform::CListBox& list, ThemeCatalogue& catalogue,
                         const std::vector<std::string>& packages) {
    int last = -1;
    for (const std::string& package : packages) {
        const package::InstallResult result =
            package::installPackage(package, kThemeRootFolder, [&](const std::string& name) {
                return platform::messageBox(owner.running(), package::replaceQuestion(name), platform::appName(),
                                            platform::Icon::Warning,
                                            platform::Buttons::YesNo) == platform::Answer::Yes;
            });
        if (!result.status) {
            platform::appMessageBox(owner.running(), result.status.message(), platform::Icon::Error);
            continue;
        }
        if (!result.installed) continue;
        // Only what the player should know of: the checker's warnings, files left out.
        if (!result.findings.empty() || !result.leftOut.empty()) {
            platform::appMessageBox(owner.running(), package::installedMessage(result), platform::Icon::None);
        }
        if (const int position = addInstalled(list, catalogue, result.themeName); position >= 0) last = position;
    }
    return last;
}

}  // namespace vnk::launcher
