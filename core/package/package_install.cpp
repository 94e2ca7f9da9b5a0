#include "core/package/package_install.h"

#include "base/ascii_case.h"
#include "base/file_io.h"
#include "base/files.h"
#include "base/process.h"
#include "base/trash.h"
#include "core/package/package_limits.h"
#include "core/package/package_reader.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

std::string errorText() { return std::strerror(errno); }

// Written into the hidden folder just before an installed theme is swapped
// out into it: the staged name, then the installed one, a line each. While it
// is there the folder may hold the user's old theme and is never simply removed.
constexpr const char* kSwapNote = ".swapped-out";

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

bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Empties a hidden install folder. A theme swapped out into it goes back in
// place when its name is free, else to the trash as the theme it was; when
// neither can be done the folder stays, so nothing of the user's is lost.
void settleStaging(const std::string& staging, const std::string& themes) {
    const base::FileContents note = base::readFileBytes(base::joinPath(staging, kSwapNote), 1024);
    if (note.ok()) {
        const std::size_t end = note.bytes.find('\n');
        const std::string staged = note.bytes.substr(0, end);
        const std::string installed =
            end == std::string::npos ? "" : note.bytes.substr(end + 1, note.bytes.find('\n', end + 1) - end - 1);
        const std::string swapped = base::joinPath(staging, staged);
        std::error_code error;
        if (plainName(staged) && plainName(installed) && fs::exists(fs::symlink_status(swapped, error))) {
            const std::string home = base::joinPath(themes, installed);
            if (!installedNamed(themes, installed)) {
                if (::rename(swapped.c_str(), home.c_str()) != 0) return;
            } else if (!base::moveToTrashFrom(swapped, home).ok()) {
                return;
            }
        }
    }
    removeTree(staging);
}

struct StagingName {
    int process = 0;
    std::optional<std::uint64_t> started;  // older installs named no start time
};

// ".vnk-install-PID-START-N", or ".vnk-install-PID-N" from before start times were named.
std::optional<StagingName> parseStagingName(const std::string& name) {
    const std::string_view prefix = kStagingPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    const char* at = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    while (at < last) {
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(at, last, number);
        if (error != std::errc() || end == at || (end != last && *end != '-')) return StagingName{};
        numbers.push_back(number);
        at = end == last ? end : end + 1;
    }
    if (numbers.size() == 3 && numbers[0] <= INT_MAX) return StagingName{static_cast<int>(numbers[0]), numbers[1]};
    if (numbers.size() == 2 && numbers[0] <= INT_MAX) return StagingName{static_cast<int>(numbers[0]), std::nullopt};
    return StagingName{};
}

// Whether the install that named a hidden folder still runs: the same process
// number, and where the name says so, the same start, so a later process that
// was given the number does not keep the folder for ever.
bool installRuns(const StagingName& owner) {
    if (!base::processRuns(owner.process)) return false;
    return !owner.started || base::processStartTime(owner.process) == owner.started;
}

// A hidden folder of this install inside the themes folder.
std::optional<std::string> makeStagingFolder(const std::string& themes) {
    static unsigned counter = 0;
    const int self = base::currentProcessId();
    // Without a start time to be had, the process number alone names the owner.
    const std::optional<std::uint64_t> started = base::processStartTime(self);
    const std::string owner = std::to_string(self) + (started ? "-" + std::to_string(*started) : "");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path =
            base::joinPath(themes, kStagingPrefix + owner + "-" + std::to_string(counter++));
        std::error_code error;
        if (fs::create_directory(path, error)) return path;
    }
    return std::nullopt;
}

// The files of an installed theme that the package does not bring: every
// file below a subfolder, and those at the top whose name (without regard to
// case) the package holds no file of. A link counts as itself.
std::size_t filesNotInPackage(const std::string& installed, const PackageContents& contents) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(installed, error))) return 0;
    std::vector<std::string> held;
    for (const PackageFile& file : contents.files) held.push_back(base::asciiLower(file.name));
    std::size_t count = 0;
    fs::recursive_directory_iterator walk(installed, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        std::error_code unreadable;
        if (fs::is_directory(walk->symlink_status(unreadable))) continue;
        const bool top = walk.depth() == 0;
        const std::string name = base::asciiLower(walk->path().filename().string());
        if (!top || std::find(held.begin(), held.end(), name) == held.end()) ++count;
    }
    return count;
}

class Staging {
public:
    Staging(std::string path, std::string themes) : path_(std::move(path)), themes_(std::move(themes)) {}
    ~Staging() {
        if (!kept_) settleStaging(path_, themes_);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::string path_;
    std::string themes_;
    bool kept_ = false;
};

}  // namespace

std::string replaceQuestion(const std::string& themeName, std::size_t filesNotInPackage) {
    std::string text = "A theme named " + themeName + " is already installed. Replace it?";
    if (filesNotInPackage == 1) {
        text += " 1 file that the package does not hold goes to the trash with the old theme.";
    } else if (filesNotInPackage > 1) {
        text += " " + std::to_string(filesNotInPackage) +
                " files that the package does not hold go to the trash with the old theme.";
    }
    return text;
}

void removeInstallLeftovers(const std::string& themesFolder) {
    const std::optional<std::string> themes = base::resolveExisting(themesFolder);
    if (!themes) return;
    const std::optional<std::vector<base::FolderEntry>> entries = base::listFolder(*themes);
    if (!entries) return;
    for (const base::FolderEntry& entry : *entries) {
        const std::optional<StagingName> owner = parseStagingName(entry.name);
        if (!owner || installRuns(*owner)) continue;
        settleStaging(base::joinPath(*themes, entry.name), *themes);
    }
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
    removeInstallLeftovers(*themes);

    PackageContents contents;
    if (base::Status read = readPackageFile(packagePath, contents, limits); !read) return refuse(read.message());
    result.themeName = contents.themeName;
    result.leftOut = contents.leftOut;

    const std::optional<std::string> stagingPath = makeStagingFolder(*themes);
    if (!stagingPath) return refuse("no folder to unpack it in can be made in " + *themes);
    Staging staging(*stagingPath, *themes);
    const std::string unpacked = base::joinPath(staging.path(), contents.themeName);
    std::error_code error;
    if (!fs::create_directory(unpacked, error)) return refuse("the folder " + unpacked + " cannot be made");
    for (const PackageFile& packed : contents.files) {
        if (!base::replaceFile(base::joinPath(unpacked, packed.name), packed.bytes)) {
            return refuse("cannot write " + packed.name + " in " + staging.path() + base::writeFailureCause());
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
        const std::string old = base::joinPath(*themes, *existing);
        if (!askReplace || !askReplace(contents.themeName, filesNotInPackage(old, contents))) {
            result.status = {};
            return result;
        }
        // Noted first, so that whatever happens next the old theme is found again.
        const std::string note = base::joinPath(staging.path(), kSwapNote);
        if (!base::replaceFile(note, contents.themeName + "\n" + *existing + "\n")) {
            return refuse("cannot write " + note + base::writeFailureCause());
        }
        // One step: the name holds the old theme or the new one, never neither.
        if (!base::exchangeEntries(unpacked, old)) {
            const std::string why = errorText();
            // The new theme back where it was means the old one is back too.
            if (fs::exists(fs::symlink_status(unpacked, error))) ::unlink(note.c_str());
            return refuse("the installed theme cannot be replaced: " + why);
        }
        std::string placed = old;
        if (*existing != contents.themeName && !fs::exists(fs::symlink_status(target, error)) &&
            ::rename(old.c_str(), target.c_str()) == 0) {
            placed = target;
        }
        // The old theme, with every file it held, goes where the user can restore it from.
        if (const base::Status trashed = base::moveToTrashFrom(unpacked, old); !trashed) {
            if (!base::exchangeEntries(unpacked, placed)) {
                // Left for the launcher's next start to put away, never removed.
                staging.keep();
                return refuse(trashed.message() + "; the new theme is installed and the old one kept in " + unpacked);
            }
            ::unlink(note.c_str());
            if (placed != old) ::rename(placed.c_str(), old.c_str());
            return refuse(trashed.message());
        }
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
