#include "base/trash.h"

#include "base/file_io.h"
#include "base/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>

namespace vnk::base {

namespace {

constexpr const char* kInfoSuffix = ".trashinfo";
// NAME_MAX less ".trashinfo" and room for ".9999".
constexpr std::size_t kLongestStem = NAME_MAX - 10 - 5;
constexpr int kMostClashes = 9999;

std::mutex hookMutex;
std::string ownFileSystemTop;

std::string ownTopForTests() {
    std::lock_guard<std::mutex> lock(hookMutex);
    return ownFileSystemTop;
}

std::string errorText(int error) { return std::strerror(error); }

Status cannotTrash(const std::string& path, const std::string& reason) {
    return Status::failure(path + " cannot be moved to the trash: " + reason);
}

// Whether a folder stands there; with `followLink`, a link to one counts too.
bool isFolder(const std::string& path, bool followLink) {
    struct stat st {};
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

// A folder that is there afterwards, made with `mode` when missing; a file in
// its place is refused, and so is a link unless `followLink`.
bool ensureFolder(const std::string& path, mode_t mode, bool followLink = false) {
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return false;
    return isFolder(path, followLink);
}

// Every missing folder of an absolute path made with `mode`; links on the way are followed.
bool ensureFolders(const std::string& path, mode_t mode) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), mode) != 0 && errno != EEXIST) return false;
    }
    return ensureFolder(path, mode, true);
}

// A trash folder this user may use: a folder (not a link) that is ours.
bool isOwnTrash(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        errno = EACCES;
        return false;
    }
    return true;
}

std::optional<dev_t> deviceOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_dev;
}

// Where the home trash is, or would be made.
std::optional<std::string> homeTrash() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return joinPath(dataHome, "Trash");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return joinPath(home, ".local/share/Trash");
    return std::nullopt;
}

// The device of the nearest folder of `path` that exists.
dev_t deviceOfNearest(std::string path) {
    for (;;) {
        if (std::optional<dev_t> device = deviceOf(path)) return *device;
        if (path == "/") return 0;
        path = parentFolder(path);
    }
}

// The top folder of the file system that holds the folder `folder` (an absolute, resolved path).
std::string mountTop(std::string folder, dev_t device) {
    while (folder != "/") {
        const std::string parent = parentFolder(folder);
        const std::optional<dev_t> parentDevice = deviceOf(parent);
        if (!parentDevice || *parentDevice != device) break;
        folder = parent;
    }
    return folder;
}

struct TrashPlace {
    std::string folder;
    std::string top;  // empty for the home trash, whose paths are absolute
    // The home trash may lie behind links, as the user's own folders may; a
    // top folder's trash must not, or another user could steer it.
    bool followLinks = false;
};

// The trash at a file system's top folder: the administrator's .Trash/UID
// when .Trash is a sticky folder and no link, else our own .Trash-UID.
std::optional<TrashPlace> topTrash(const std::string& top, std::string& problem) {
    const std::string uid = std::to_string(::geteuid());
    const std::string shared = joinPath(top, ".Trash");
    struct stat st {};
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
        const std::string mine = joinPath(shared, uid);
        if (ensureFolder(mine, 0700) && isOwnTrash(mine)) return TrashPlace{mine, top, false};
    }
    const std::string own = joinPath(top, ".Trash-" + uid);
    if (ensureFolder(own, 0700) && isOwnTrash(own)) return TrashPlace{own, top, false};
    problem = "no trash can be made in " + top + " (" + errorText(errno) + ")";
    return std::nullopt;
}

// As a URI path: every byte but the unreserved ones and the slash as %XX.
std::string percentEncoded(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~' || byte == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// A name for the trash no longer than the file system allows with the
// suffixes, cut where no UTF-8 sequence is split.
std::string trashStem(const std::string& name) {
    if (name.size() <= kLongestStem) return name;
    std::size_t cut = kLongestStem;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

// Renames without replacing anything that is there; where the file system
// cannot tell, the caller has made sure the name is free.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    return ::rename(from.c_str(), to.c_str());
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The absolute path of an entry: its folder resolved, the entry itself not
// followed, so a link goes to the trash as the link.
std::optional<std::string> absoluteEntry(const std::string& path, std::string& problem) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string name = baseName(trimmed);
    if (trimmed.empty() || name.empty() || name == "." || name == ".." || trimmed == "/") {
        problem = "it names no file or folder";
        return std::nullopt;
    }
    char* resolved = ::realpath(parentFolder(trimmed).c_str(), nullptr);
    if (!resolved) {
        problem = errorText(errno);
        return std::nullopt;
    }
    const std::string folder = resolved;
    std::free(resolved);
    return joinPath(folder, name);
}

// `shownPath` names the entry in a failure: where the user knows it from.
Status trashEntry(const std::string& path, const std::string& originalPath, std::string* trashedName) {
    const std::string& shownPath = originalPath.empty() ? path : originalPath;
    std::string problem;
    const std::optional<std::string> found = absoluteEntry(path, problem);
    if (!found) return cannotTrash(shownPath, problem);
    const std::optional<std::string> shown = originalPath.empty() ? found : absoluteEntry(originalPath, problem);
    if (!shown) return cannotTrash(shownPath, originalPath + ": " + problem);
    const std::string& entry = *found;
    const std::string name = baseName(*shown);
    const std::string folder = parentFolder(entry);
    if (!exists(entry)) return cannotTrash(shownPath, errorText(errno));

    const std::optional<std::string> home = homeTrash();
    const std::optional<dev_t> device = deviceOf(folder);
    if (!device) return cannotTrash(shownPath, errorText(errno));
    const std::string testTop = ownTopForTests();
    std::optional<TrashPlace> place;
    if (!testTop.empty() && entry.compare(0, testTop.size() + 1, testTop + "/") == 0) {
        place = topTrash(testTop, problem);
    } else if (home && deviceOfNearest(*home) == *device) {
        if (!ensureFolders(*home, 0700)) return cannotTrash(shownPath, *home + ": " + errorText(errno));
        place = TrashPlace{*home, "", true};
    } else {
        place = topTrash(mountTop(folder, *device), problem);
    }
    if (!place) return cannotTrash(shownPath, problem);

    const std::string files = joinPath(place->folder, "files");
    const std::string info = joinPath(place->folder, "info");
    if (!ensureFolder(files, 0700, place->followLinks)) return cannotTrash(shownPath, files + ": " + errorText(errno));
    if (!ensureFolder(info, 0700, place->followLinks)) return cannotTrash(shownPath, info + ": " + errorText(errno));

    std::string original = *shown;
    if (!place->top.empty() && original.compare(0, place->top.size() + 1, place->top + "/") == 0) {
        original = original.substr(place->top.size() + 1);
    } else if (place->top == "/") {
        original = original.substr(1);
    }
    const std::string record =
        "[Trash Info]\nPath=" + percentEncoded(original) + "\nDeletionDate=" + deletionDate() + "\n";

    const std::string stem = trashStem(name);
    for (int number = 1; number <= kMostClashes; ++number) {
        const std::string candidate = number == 1 ? stem : stem + "." + std::to_string(number);
        const std::string target = joinPath(files, candidate);
        if (exists(target)) continue;
        // The info file first and exclusively: it claims the name in this trash.
        const std::string infoPath = joinPath(info, candidate + kInfoSuffix);
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return cannotTrash(shownPath, infoPath + ": " + errorText(errno));
        }
        bool written = writeAll(fd, record) && ::fsync(fd) == 0;
        int error = written ? 0 : errno;
        if (::close(fd) != 0 && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            ::unlink(infoPath.c_str());
            return cannotTrash(shownPath, infoPath + ": " + errorText(error));
        }
        if (renameNoReplace(entry, target) != 0) {
            error = errno;
            ::unlink(infoPath.c_str());
            if (error == EEXIST || error == ENOTEMPTY) continue;
            return cannotTrash(shownPath, errorText(error));
        }
        if (trashedName) *trashedName = candidate;
        return {};
    }
    return cannotTrash(shownPath, "the trash holds too many entries of that name");
}

}  // namespace

Status moveToTrash(const std::string& path, std::string* trashedName) { return trashEntry(path, "", trashedName); }

Status moveToTrashFrom(const std::string& path, const std::string& originalPath, std::string* trashedName) {
    return trashEntry(path, originalPath, trashedName);
}

void treatAsOwnFileSystemForTests(const std::string& folder) {
    std::lock_guard<std::mutex> lock(hookMutex);
    ownFileSystemTop = folder;
}

}  // namespace vnk::base
