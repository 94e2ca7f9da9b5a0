#include "core/settings/user_game_folder.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/settings/game_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace vnk::settings {

using settings::GameFolder;

namespace {

constexpr const char* kKitFolderName = "vornak-theme-kit";
// Far beyond any sample file; a bigger one means something is wrong with the install.
constexpr std::size_t kLargestSampleFile = 256u * 1024 * 1024;

std::string reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool isSet(const char* value) { return value && *value; }

// Makes `path` and its missing parents; parents made here are the user's alone,
// as base folders of user data should be.
bool makeFolders(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        error = reason("cannot use", path);
        return false;
    }
    const std::string parent = base::parentFolder(path);
    if (!parent.empty() && parent != path && !makeFolders(parent, error)) return false;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = reason("cannot make the folder", path);
        return false;
    }
    return true;
}

std::string linkTarget(const std::string& path) {
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

// A link at `path` to `target`. A link pointing elsewhere is replaced in one
// step (a new link renamed over it), so a program starting alongside always
// finds one; anything else under the name is the user's and stays.
bool placeLink(const std::string& path, const std::string& target, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode) || linkTarget(path) == target) return true;
        const std::string fresh =
            base::joinPath(base::parentFolder(path), "." + base::baseName(path) + ".new" + std::to_string(::getpid()));
        ::unlink(fresh.c_str());
        if (::symlink(target.c_str(), fresh.c_str()) != 0 || ::rename(fresh.c_str(), path.c_str()) != 0) {
            error = reason("cannot renew the link", path);
            ::unlink(fresh.c_str());
            return false;
        }
        return true;
    }
    if (errno != ENOENT) {
        error = reason("cannot look at", path);
        return false;
    }
    // Another start may have made it meanwhile; that one is as good.
    if (::symlink(target.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        error = reason("cannot make the link", path);
        return false;
    }
    return true;
}

// Copies the regular files of one sample theme folder (its subfolders are no part of a theme).
bool copyTheme(const std::string& from, const std::string& to, std::string& error) {
    if (::mkdir(to.c_str(), 0777) != 0) {
        error = reason("cannot make the folder", to);
        return false;
    }
    const auto entries = base::listFolder(from);
    if (!entries) {
        error = "cannot read the folder " + from;
        return false;
    }
    for (const base::FolderEntry& entry : *entries) {
        if (entry.isFolder) continue;
        const std::string source = base::joinPath(from, entry.name);
        const base::FileContents contents = base::readFileBytes(source, kLargestSampleFile);
        if (contents.status == base::ReadStatus::NotAFile) continue;
        if (!contents.ok() || contents.longer) {
            error = "cannot read " + source;
            return false;
        }
        const std::string copy = base::joinPath(to, entry.name);
        if (!base::replaceFile(copy, contents.bytes)) {
            error = reason("cannot write", copy);
            return false;
        }
    }
    return true;
}

// mkdtemp makes a folder the user's alone; themes/ gets what mkdir would give it.
void giveUsualPermissions(const std::string& folder) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(folder.c_str(), 0777 & ~mask);
}

// Whether a folder holds anything the player put there (hidden entries, such
// as an install's leftovers, do not count).
bool holdsAnything(const std::string& folder) {
    const auto entries = base::listFolder(folder);
    if (!entries) return true;  // unreadable: left as it is
    return std::any_of(entries->begin(), entries->end(),
                       [](const base::FolderEntry& entry) { return !entry.name.empty() && entry.name.front() != '.'; });
}

// The sample themes, the first time, and again only into a themes folder the
// player emptied (every theme removed): one that holds a theme (in any
// capitals) is the player's to keep as it is, the sample removed or not.
bool copySamples(const std::string& folder, const std::string& samples, std::string& error) {
    const std::optional<std::string> existing = base::resolveExisting(GameFolder(folder).themes());
    if (existing && holdsAnything(*existing)) return true;
    // Laid out aside and renamed into place whole: no half-copied theme is ever listed.
    std::string staging = base::joinPath(folder, ".themes-XXXXXX");
    if (!::mkdtemp(staging.data())) {
        error = reason("cannot make a folder in", folder);
        return false;
    }
    bool ok = true;
    if (const auto entries = base::listFolder(samples)) {
        for (const base::FolderEntry& entry : *entries) {
            if (!entry.isFolder || entry.name == "." || entry.name == "..") continue;
            ok = copyTheme(base::joinPath(samples, entry.name), base::joinPath(staging, entry.name), error);
            if (!ok) break;
        }
    }
    giveUsualPermissions(staging);
    const std::string themes = existing.value_or(GameFolder(folder).themes());
    if (ok && existing) {
        // Into the emptied folder, one theme at a time, never over one that came meanwhile.
        if (const auto copied = base::listFolder(staging)) {
            for (const base::FolderEntry& entry : *copied) {
                if (!entry.isFolder || entry.name == "." || entry.name == "..") continue;
                const std::string target = base::joinPath(themes, entry.name);
                if (base::resolveExisting(target)) continue;
                if (::rename(base::joinPath(staging, entry.name).c_str(), target.c_str()) != 0 && errno != EEXIST &&
                    errno != ENOTEMPTY) {
                    error = reason("cannot put the sample into", themes);
                    ok = false;
                }
            }
        }
    } else if (ok && ::rename(staging.c_str(), themes.c_str()) != 0) {
        // Another start put its copy there first.
        if (errno != EEXIST && errno != ENOTEMPTY) {
            error = reason("cannot make the folder", themes);
            ok = false;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    return ok;
}

}  // namespace

const std::vector<LinkedEntry>& linkedEntries() {
    static const std::vector<LinkedEntry> entries = {
        {"Mendrit", true},
        {"Quorvel", true},
        {GameFolder::kGame, true},
        {"themekit", true},
        {GameFolder::kViewer, true},
        {GameFolder::kHelp, false},
        {GameFolder::kFontSheet, false},
        {GameFolder::kInfoPanel, false},
    };
    return entries;
}

std::string chooseGameFolder(const char* gameFolderVariable, const char* xdgDataHome, const char* home) {
    if (isSet(gameFolderVariable)) return gameFolderVariable;
    // A relative XDG_DATA_HOME is invalid and left aside, as the base-directory rules say.
    if (isSet(xdgDataHome) && xdgDataHome[0] == '/') return base::joinPath(xdgDataHome, kKitFolderName);
    if (isSet(home)) return base::joinPath(base::joinPath(home, ".local/share"), kKitFolderName);
    return {};
}

bool layOutGameFolder(const std::string& folder, const InstalledKit& kit, std::string& error) {
    if (!makeFolders(folder, error)) return false;
    for (const LinkedEntry& entry : linkedEntries()) {
        const std::string path = base::joinPath(folder, entry.name);
        const std::string parent = base::parentFolder(path);
        if (parent != folder && !base::folderExists(parent) && ::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) {
            error = reason("cannot make the folder", parent);
            return false;
        }
        const std::string target = base::joinPath(entry.program ? kit.programFolder : kit.dataFolder, entry.name);
        if (!placeLink(path, target, error)) return false;
    }
    return copySamples(folder, GameFolder(kit.dataFolder).themes(), error);
}

std::string themeToPlay(const std::string& folder, unsigned pick) {
    const std::optional<std::string> themes = base::resolveExisting(GameFolder(folder).themes());
    const auto entries = themes ? base::listFolder(*themes) : std::nullopt;
    if (!entries) return {};
    std::vector<std::string> names;
    for (const base::FolderEntry& entry : *entries) {
        if (!entry.isFolder || entry.name == "." || entry.name == "..") continue;
        const std::string themeFile = base::joinPath(base::joinPath(*themes, entry.name), entry.name + ".the");
        if (base::resolveExisting(themeFile) && base::fileExists(*base::resolveExisting(themeFile))) {
            names.push_back(entry.name);
        }
    }
    if (names.empty()) return {};
    std::sort(names.begin(), names.end());
    return GameFolder().themeFolder(names[pick % names.size()]);
}

std::vector<std::string> argumentsFromCaller(const std::vector<std::string>& args, const std::string& callerFolder,
                                             const std::function<bool(const std::string&)>& exists) {
    std::vector<std::string> result;
    result.reserve(args.size());
    for (const std::string& arg : args) {
        if (arg.empty() || arg[0] == '-' || arg[0] == '/') {
            result.push_back(arg);
            continue;
        }
        const std::string fromCaller = base::joinPath(callerFolder, arg);
        result.push_back(exists(fromCaller) ? fromCaller : arg);
    }
    return result;
}

}  // namespace vnk::settings
