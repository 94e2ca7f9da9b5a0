/*
 * Resolves POSIX paths without regard to case. Each component is first tried as written and
 * otherwise matched by scanning its folder with compareNoCase. resolveExisting requires every
 * component to exist, while resolveForCreate lets the last one be new; the existence checks,
 * listing, create, delete and short-name helpers all go through one of these two. exchangeEntries
 * swaps two entries with renameat2 when the system supports it, and otherwise with three renames
 * that are undone on failure. failExchangesAt lets tests force the fallback and fail any one of
 * its renames.
 */
#include "base/files.h"

#include "base/list_order.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

namespace vnk::base {

namespace {

// Empty parts are dropped, so "/a//b/" gives {"a", "b"}; callers note a leading slash separately.
std::vector<std::string> splitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Uses lstat, so a link that leads nowhere still counts as present.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The spelling of `name` inside `folder`: exact first, then without regard to case.
std::optional<std::string> matchEntry(const std::string& folder, const std::string& name) {
    // Dot entries pass through unchecked; resolveExisting checks the whole result afterwards.
    if (name == "." || name == "..") return name;
    // An exact name costs one lstat; the folder is scanned only on a miss. When several entries
    // differ only in case, the first one readdir gives wins.
    if (exists(joinPath(folder, name))) return name;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(dir)) {
        if (compareNoCase(entry->d_name, name) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Resolves the first `count` components; the rest are appended as given.
std::optional<std::string> resolvePrefix(const std::string& path, std::size_t keepLast) {
    const bool absolute = !path.empty() && path.front() == '/';
    const std::vector<std::string> parts = splitComponents(path);
    std::string result = absolute ? "/" : "";
    const std::size_t resolveCount = parts.size() >= keepLast ? parts.size() - keepLast : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string name = parts[i];
        if (i < resolveCount) {
            // A relative path is looked up in ".", but the result is built without a "./" prefix.
            const std::string folder = result.empty() ? "." : result;
            std::optional<std::string> match = matchEntry(folder, name);
            if (!match) return std::nullopt;
            name = *match;
        }
        result = result.empty() ? name : joinPath(result, name);
    }
    // An empty relative path resolves to "."; an absolute one keeps "/".
    if (result.empty()) result = ".";
    return result;
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    // Keeps a single slash, so "/" plus "a" gives "/a".
    if (folder.back() != '/') path += '/';
    return path.append(name);
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a" gives ".", "/a" gives "/", and "a/b" gives "a".
std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string currentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    // The buffer doubles while getcwd reports ERANGE; any other error gives an empty string.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool setCurrentDirectory(const std::string& path) {
    std::optional<std::string> resolved = resolveExisting(path);
    return resolved && ::chdir(resolved->c_str()) == 0;
}

std::optional<std::string> resolveExisting(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Exact spelling first: when the whole path exists as written, every
    // component matched exactly, which is what the walk below would give.
    if (path.find("//") == std::string::npos && path.back() != '/' && exists(path)) return path;
    // Reached for doubled or trailing slashes, or when a component's case differs on disk.
    std::optional<std::string> resolved = resolvePrefix(path, 0);
    // The walk checks each component with matchEntry, but passes "." and ".." unchecked, so the
    // whole result is checked once more here.
    if (!resolved || !exists(*resolved)) return std::nullopt;
    return resolved;
}

std::optional<std::string> resolveForCreate(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Every component but the last must already exist in some case.
    std::optional<std::string> parent = resolvePrefix(path, 1);
    if (!parent) return std::nullopt;
    const std::string folder = parentFolder(*parent);
    if (!folderExists(folder)) return std::nullopt;
    const std::string last = baseName(*parent);
    // An existing entry whose name differs only in case is reused, so the create or write reaches
    // it instead of adding a second entry.
    if (std::optional<std::string> match = matchEntry(folder, last)) {
        // A bare name is returned without a folder in front.
        return parent->find('/') == std::string::npos ? *match : joinPath(folder, *match);
    }
    return parent;
}

std::optional<std::string> shortName(const std::string& path, std::size_t room) {
    std::optional<std::string> resolved = resolveExisting(path);
    if (!resolved) return std::nullopt;
    std::string name = baseName(*resolved);
    // room counts a terminating byte, so an 8-byte name needs a room of 9.
    if (name.size() + 1 > room) return std::nullopt;
    return name;
}

std::optional<std::string> shortPath(const std::string& path, std::size_t room) {
    std::optional<std::string> resolved = resolveExisting(path);
    if (!resolved || resolved->size() + 1 > room) return std::nullopt;
    return resolved;
}

std::optional<std::string> findFirstFile(const std::string& path) {
    std::optional<std::string> resolved = resolveExisting(path);
    if (!resolved) return std::nullopt;
    return baseName(*resolved);
}

std::optional<std::vector<FolderEntry>> listFolder(const std::string& path) {
    std::optional<std::string> resolved = resolveExisting(path);
    if (!resolved) return std::nullopt;
    DIR* dir = ::opendir(resolved->c_str());
    if (!dir) return std::nullopt;
    std::vector<FolderEntry> entries;
    while (dirent* entry = ::readdir(dir)) {
        FolderEntry item{entry->d_name, false};
        // A d_type of DT_DIR is taken as given. An unknown type or a link needs a stat, which
        // follows the link, so a link to a folder counts as a folder.
        if (entry->d_type == DT_DIR) {
            item.isFolder = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            item.isFolder = ::stat(joinPath(*resolved, item.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back(std::move(item));
    }
    ::closedir(dir);
    return entries;
}

bool fileExists(const std::string& path) {
    std::optional<std::string> resolved = resolveExisting(path);
    struct stat st {};
    // stat follows links; anything that is not a folder, including a pipe or device, counts as a
    // file.
    return resolved && ::stat(resolved->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folderExists(const std::string& path) {
    std::optional<std::string> resolved = resolveExisting(path);
    struct stat st {};
    return resolved && ::stat(resolved->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createFolder(const std::string& path) {
    std::optional<std::string> target = resolveForCreate(path);
    // The 0777 mode is reduced by the process umask.
    return target && ::mkdir(target->c_str(), 0777) == 0;
}

bool deleteFile(const std::string& path) {
    std::optional<std::string> resolved = resolveExisting(path);
    // Folders are never unlinked here.
    return resolved && fileExists(*resolved) && ::unlink(resolved->c_str()) == 0;
}

namespace {

std::atomic<ExchangeFault> exchangeFault{ExchangeFault::None};

int renameStep(const std::string& from, const std::string& to, ExchangeFault step) {
    if (exchangeFault.load() == step) {
        errno = EIO;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

bool exchangeEntries(const std::string& a, const std::string& b) {
    // A set fault skips renameat2 and acts as if it were unsupported, forcing the three-rename
    // path.
    if (exchangeFault.load() != ExchangeFault::None) {
        errno = EINVAL;
    } else if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
        return true;
    }
    // Only lack of support (EINVAL, ENOSYS) falls back; any other error, such as a missing entry,
    // is returned.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Three renames, each undone when a later one fails, so neither entry is
    // ever left under a name that is not its own.
    const std::string aside = a + ".aside";
    // The aside name must be free, since a rename onto it would replace whatever is there.
    if (exists(aside)) {
        errno = EEXIST;
        return false;
    }
    if (renameStep(a, aside, ExchangeFault::FirstRename) != 0) return false;
    // Undoes the first rename; errno is kept from the failed step so the caller sees its cause.
    if (renameStep(b, a, ExchangeFault::SecondRename) != 0) {
        const int error = errno;
        ::rename(aside.c_str(), a.c_str());
        errno = error;
        return false;
    }
    if (renameStep(aside, b, ExchangeFault::ThirdRename) != 0) {
        const int error = errno;
        // Moves b's entry back first. The aside entry returns to a only if that succeeded, so it
        // never replaces a entry still standing under a.
        if (::rename(a.c_str(), b.c_str()) == 0) ::rename(aside.c_str(), a.c_str());
        errno = error;
        return false;
    }
    return true;
}

void failExchangesAt(ExchangeFault fault) { exchangeFault.store(fault); }

}  // namespace vnk::base
