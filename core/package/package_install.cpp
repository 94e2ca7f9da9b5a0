#include "core/package/package_install.h"

#include "base/ascii_case.h"
#include "base/file_io.h"
#include "base/files.h"
#include "base/process.h"
#include "core/package/package_limits.h"
#include "core/package/package_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace vnk::package {

namespace {

namespace fs = std::filesystem;

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

void removeTree(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// Hidden folders of installs whose process is gone (killed half-way).
void removeLeftovers(const std::string& themes) {
    const std::optional<std::vector<base::FolderEntry>> entries = base::listFolder(themes);
    if (!entries) return;
    const std::string_view prefix = kStagingPrefix;
    for (const base::FolderEntry& entry : *entries) {
        if (entry.name.compare(0, prefix.size(), prefix) != 0) continue;
        int owner = 0;
        const char* first = entry.name.data() + prefix.size();
        const char* last = entry.name.data() + entry.name.size();
        const auto [end, error] = std::from_chars(first, last, owner);
        if (error == std::errc() && end != first && base::processRuns(owner)) continue;
        removeTree(base::joinPath(themes, entry.name));
    }
}

// A hidden folder of this install inside the themes folder.
std::optional<std::string> makeStagingFolder(const std::string& themes) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = base::joinPath(
            themes, kStagingPrefix + std::to_string(base::currentProcessId()) + "-" + std::to_string(counter++));
        std::error_code error;
        if (fs::create_directory(path, error)) return path;
    }
    return std::nullopt;
}

// The installed entry of that name, compared without regard to case.
std::optional<std::string> installedNamed(const std::string& themes, const std::string& name) {
    const std::optional<std::vector<base::FolderEntry>> entries = base::listFolder(themes);
    if (!entries) return std::nullopt;
    const std::string folded = base::asciiLower(name);
    // The exact spelling first, as every name of the game folder resolves.
    for (const base::FolderEntry& entry : *entries) {
        if (entry.name == name) return entry.name;
    }
    for (const base::FolderEntry& entry : *entries) {
        if (base::asciiLower(entry.name) == folded) return entry.name;
    }
    return std::nullopt;
}

class Staging {
public:
    explicit Staging(std::string path) : path_(std::move(path)) {}
    ~Staging() { removeTree(path_); }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string replaceQuestion(const std::string& themeName) {
    return "A theme named " + themeName + " is already installed. Replace it?";
}

InstallResult installPackage(theme::ThemeChecker& checker, const std::string& packagePath,
                             const std::string& themesFolder, const AskReplace& askReplace,
                             const PackageLimits& limits) {
    InstallResult result;
    const std::string packageName = base::baseName(packagePath);
    auto refuse = [&](const std::string& problem) {
        const bool oneLine = problem.find('\n') == std::string::npos;
        result.status =
            base::Status::failure("Cannot install " + inQuotes(packageName) + ": " + problem + (oneLine ? "." : ""));
        result.installed = false;
        return result;
    };

    std::optional<std::string> themes = base::resolveExisting(themesFolder);
    if (!themes) {
        if (!base::createFolder(themesFolder)) return refuse("the folder " + themesFolder + " cannot be made");
        themes = base::resolveExisting(themesFolder);
    }
    if (!themes || !base::folderExists(*themes)) return refuse(themesFolder + " is not a folder");
    removeLeftovers(*themes);

    PackageContents contents;
    if (base::Status read = readPackageFile(packagePath, contents, limits); !read) return refuse(read.message());
    result.themeName = contents.themeName;
    result.leftOut = contents.leftOut;

    const std::optional<std::string> stagingPath = makeStagingFolder(*themes);
    if (!stagingPath) return refuse("no folder to unpack it in can be made in " + *themes);
    Staging staging(*stagingPath);
    const std::string unpacked = base::joinPath(staging.path(), contents.themeName);
    std::error_code error;
    if (!fs::create_directory(unpacked, error)) return refuse("the folder " + unpacked + " cannot be made");
    for (const PackageFile& packed : contents.files) {
        if (!base::replaceFile(base::joinPath(unpacked, packed.name), packed.bytes)) {
            return refuse("cannot write " + packed.name + " in " + staging.path());
        }
    }

    const theme::ThemeCheck check = checker.check(unpacked);
    result.findings = check.findings;
    if (!check.checked || check.hasErrors()) {
        std::string lines;
        for (const theme::Finding& finding : result.findings) lines += "\n" + theme::findingLine(finding);
        return refuse("the theme " + inQuotes(contents.themeName) + " has errors:" + lines);
    }

    const std::string target = base::joinPath(*themes, contents.themeName);
    if (const std::optional<std::string> existing = installedNamed(*themes, contents.themeName)) {
        if (!askReplace || !askReplace(contents.themeName)) {
            result.status = {};
            return result;
        }
        const std::string old = base::joinPath(*themes, *existing);
        // One step: the name holds the old theme or the new one, never neither.
        if (!base::exchangeEntries(unpacked, old)) return refuse("the installed theme cannot be replaced");
        if (*existing != contents.themeName) fs::rename(old, target, error);
        result.replaced = true;
    } else {
        fs::rename(unpacked, target, error);
        if (error) return refuse("the theme cannot be moved into " + *themes);
    }
    result.installed = true;
    return result;
}

std::string installedMessage(const InstallResult& result) {
    if (!result.installed) return "";
    std::string text = "The theme " + result.themeName + (result.replaced ? " was replaced." : " is installed.");
    for (const theme::Finding& finding : result.findings) text += "\n" + theme::findingLine(finding);
    if (!result.leftOut.empty()) {
        text += "\nLeft out, as the theme does not name them:";
        for (const std::string& name : result.leftOut) text += " " + name;
    }
    return text;
}

}  // namespace vnk::package
