#pragma once

#include "base/status.h"
#include "core/package/package_limits.h"
#include "core/theme/theme_check.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vnk::package {

// Asked when a theme of the package's name is installed already, with the
// count of its files that the package does not hold: true replaces it.
using AskReplace = std::function<bool(const std::string& themeName, std::size_t filesNotInPackage)>;

struct InstallResult {
    base::Status status;        // why nothing was installed
    std::string themeName;      // the package's theme, once known
    bool installed = false;     // false with an ok status: the old theme was kept
    bool replaced = false;      // an installed theme of that name was replaced
    std::vector<std::string> leftOut;             // files the theme does not name, not unpacked
    std::vector<theme::Finding> findings;         // the checker's, warnings only when installed
};

// Installs a package file into `themesFolder`: the whole package is judged
// (readPackage), unpacked into a hidden folder inside `themesFolder`, checked
// (theme_check) and moved into place by a rename, an installed theme of that
// name (compared without regard to case) swapped for it in one step when
// `askReplace` says so; the theme taken out goes to the desktop's trash with
// every file it held. On any failure, and when the answer is no,
// `themesFolder` is left as it was. Leftovers of an install that was killed
// half-way are cleared first. Every file is written through replaceFile.
InstallResult installPackage(theme::ThemeChecker& checker, const std::string& packagePath,
                             const std::string& themesFolder, const AskReplace& askReplace,
                             const PackageLimits& limits = kPackageLimits);

// "A theme named NAME is already installed. Replace it?", and when the
// installed theme holds files the package does not, how many go to the trash.
std::string replaceQuestion(const std::string& themeName, std::size_t filesNotInPackage = 0);

// Clears the hidden folders of installs whose process is gone: a theme that
// one had swapped out goes back in place (or, when the new one is in place,
// to the trash); the rest is removed.
void removeInstallLeftovers(const std::string& themesFolder);

// The message after an install: what was installed, the checker's warnings
// and the files left out. Empty when nothing was installed.
std::string installedMessage(const InstallResult& result);

// The prefix of the hidden folders an install works in.
inline constexpr const char* kStagingPrefix = ".vnk-install-";

}  // namespace vnk::package
