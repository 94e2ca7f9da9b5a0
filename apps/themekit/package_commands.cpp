/*
 * Implements themekit's pack and install commands over the core package code. Each command builds
 * a KitChecker for the theme check and reports to the given out and err streams. Both return
 * kExitOk or kExitFailed: the result line goes to out and problems go to err.
 */
#include "apps/themekit/package_commands.h"

#include "apps/themekit/themekit_commands.h"
#include "base/files.h"
#include "core/package/package_install.h"
#include "core/package/package_writer.h"
#include "platform/checker/kit_checker.h"


namespace vnk::themekit {

int runPack(const std::string& themeFolder, const std::string& output, const std::string& gameFolder,
            std::FILE* out, std::FILE* err) {
    std::string folder = themeFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string packagePath =
        output.empty() ? package::defaultPackageName(base::baseName(base::resolveExisting(folder).value_or(folder)))
                       : output;
    checker::KitChecker kit;
    const package::PackResult packed = package::packTheme(kit.checker, folder, packagePath, gameFolder);
    for (const theme::Finding& finding : packed.findings) {
        // Only warning findings are printed from the list; the outcome itself comes from
        // packed.status.
        if (finding.severity == theme::Severity::Warning) std::fprintf(err, "%s\n", theme::findingLine(finding).c_str());
    }
    if (!packed.status) {
        std::fprintf(err, "%s\n", packed.status.message().c_str());
        return kExitFailed;
    }
    std::fprintf(out, "%s\n", packagePath.c_str());
    return kExitOk;
}

int runInstall(const std::string& package, const std::string& gameFolder, bool replace, std::FILE* out,
               std::FILE* err) {
    checker::KitChecker kit;
    const package::InstallResult result =
        package::installPackage(kit.checker, package, base::joinPath(gameFolder, "themes"), [&](const std::string& name, std::size_t) {
            // Without --replace the existing theme is kept and the reason is printed.
            // installPackage then reports nothing installed, which ends in kExitFailed below.
            if (!replace) {
                std::fprintf(err, "A theme named %s is already installed; --replace replaces it.\n", name.c_str());
            }
            return replace;
        });
    if (!result.status) {
        std::fprintf(err, "%s\n", result.status.message().c_str());
        return kExitFailed;
    }
    // A good status with nothing installed still exits as a failure, so scripts can tell a kept
    // theme apart from success.
    if (!result.installed) return kExitFailed;
    std::fprintf(out, "%s\n", package::installedMessage(result).c_str());
    return kExitOk;
}

}  // namespace vnk::themekit
