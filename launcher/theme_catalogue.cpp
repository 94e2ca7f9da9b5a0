#include "launcher/theme_catalogue.h"

#include "launcher/launcher_settings.h"
#include "platform/files.h"
#include "platform/list_order.h"
#include "platform/framework/cdialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/win_app.h"
#include "theme/theme_file.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace vnk::launcher {

const ThemeEntry* ThemeCatalogue::entry(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(position)];
}

bool ThemeCatalogue::insert(int position, ThemeEntry entry) {
    if (position < 0 || static_cast<std::size_t>(position) > entries_.size()) return false;
    entries_.insert(entries_.begin() + position, std::move(entry));
    return true;
}

std::string ReadThemeDescription(const std::string& folderName, const std::string& themeRoot) {
    const std::string path = platform::joinPath(platform::joinPath(themeRoot, folderName), folderName + ".the");
    std::optional<std::string> description = theme::readDescription(path);
    if (!description) throw std::invalid_argument("Invalid theme: " + folderName);
    return *description;
}

void LoadThemeList(platform::CDialog& owner, platform::CListBox& list, std::string& description,
                   ThemeCatalogue& catalogue) {
    // The folder as spelled on disk: the game needs a path that exists.
    const std::optional<std::string> root = platform::resolveExisting(kThemeRootFolder);
    const std::optional<std::vector<platform::FolderEntry>> listing =
        root ? platform::listFolder(*root) : std::nullopt;
    if (!listing) {
        platform::appMessageBox(owner.running(), std::string(kThemeRootMessage) + kThemeSearchPattern,
                                platform::Icon::Error);
        return;
    }
    const std::string rootPath = platform::joinPath(platform::currentDirectory(), platform::baseName(*root));

    // The sorted list places every name wherever the listing brings it; handing
    // the names over already in the list's order (equal names keeping theirs)
    // gives the same list, with each one landing at the end instead of
    // shifting thousands of entries.
    std::vector<const platform::FolderEntry*> folders;
    for (const platform::FolderEntry& item : *listing) {
        if (item.isFolder) folders.push_back(&item);
    }
    std::stable_sort(folders.begin(), folders.end(), [](const platform::FolderEntry* a, const platform::FolderEntry* b) {
        return platform::compareNoCase(a->name, b->name) < 0;
    });

    for (const platform::FolderEntry* folder : folders) {
        const platform::FolderEntry& item = *folder;
        try {
            // A folder without a readable theme file of its own name is not a theme.
            std::string text = ReadThemeDescription(item.name, *root);
            ThemeEntry entry{platform::joinPath(rootPath, item.name), std::move(text)};
            const int position = list.AddString(item.name);
            // The list reports where its sorting put the name; the entry goes to the same place.
            catalogue.insert(position, std::move(entry));
        } catch (const std::exception&) {
            continue;
        }
    }

    list.SetCurSel(0);
    if (const ThemeEntry* first = catalogue.entry(list.GetCurSel())) {
        description = first->description;
        owner.UpdateData(false);
    }
}

}  // namespace vnk::launcher
