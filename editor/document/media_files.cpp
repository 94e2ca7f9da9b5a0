/*
 * Reads and writes theme media files on disk. Copies pass through readRegularFile, which accepts
 * only regular files up to the copy limit, and writeFileReplacing, which fills a temporary file
 * beside the target and renames it over the target. liesInFolder compares canonical folders, and
 * unstoredMediaNames checks each media name against platform::shortName.
 */
#include "editor/document/media_files.h"

#include "editor/document/theme.h"
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace vnk::editor {

namespace {

constexpr std::size_t kShortNameRoom = 80;
// No picture, module or wave a theme uses comes near this.
constexpr std::size_t kCopyLimit = 256u * 1024 * 1024;

// Loops because write may take fewer bytes than asked; an interrupted call retries, and any other
// error gives false with part of the data possibly written.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Gives nothing for a missing path, a folder or device, a file over kCopyLimit, or a short read; a
// file that grows after stat is cut at its old length.
std::optional<std::string> readRegularFile(const std::string& path) {
    const std::optional<std::string> onDisk = platform::resolveExisting(path);
    struct stat st {};
    if (!onDisk || ::stat(onDisk->c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > kCopyLimit) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(onDisk->c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace

bool writeFileReplacing(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> target = platform::resolveForCreate(path);
    if (!target) return false;
    struct stat st {};
    // An existing target that is not a regular file, such as a folder, is refused rather than
    // replaced.
    if (::stat(target->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    // Beside the target, so the rename stays on one file system.
    std::string pattern = platform::joinPath(platform::parentFolder(*target), ".vnk-XXXXXX");
    // mkstemp fills in the XXXXXX in place, so pattern then names the temporary file for the later
    // rename and unlink.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // The umask can only be read by setting it, so it is put straight back. The file then gets
    // 0666 less the mask, like a newly created file, instead of mkstemp's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Each step runs even after an earlier failure, so the descriptor is always closed; ok stays
    // true only if every step succeeded.
    ok = ::fchmod(fd, 0666 & ~mask) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(pattern.c_str(), target->c_str()) == 0;
    // On any failure the temporary file is removed and the old target stays as it was.
    if (!ok) ::unlink(pattern.c_str());
    return ok;
}

bool copyFileInto(const std::string& sourcePath, const std::string& folder) {
    const std::optional<std::string> bytes = readRegularFile(sourcePath);
    return bytes && writeFileReplacing(platform::joinPath(folder, platform::baseName(sourcePath)), *bytes);
}

bool liesInFolder(const std::string& path, const std::string& folder) {
    const std::optional<std::string> file = platform::resolveExisting(path);
    const std::optional<std::string> place = platform::resolveExisting(folder);
    if (!file || !place) return false;
    // realpath resolves links and dot segments, so two spellings of one folder compare equal. It
    // allocates with malloc, hence the free calls.
    char* fileFolder = ::realpath(platform::parentFolder(*file).c_str(), nullptr);
    char* realFolder = ::realpath(place->c_str(), nullptr);
    const bool same = fileFolder && realFolder && std::string(fileFolder) == realFolder;
    std::free(fileFolder);
    std::free(realFolder);
    return same;
}

std::vector<std::string> unstoredMediaNames(const Theme& theme) {
    std::vector<std::string> unstored;
    const auto names = theme.names.fields();
    // The first field is passed over, and empty names mean the theme has no such file.
    for (std::size_t i = 1; i < names.size(); ++i) {
        const std::string& name = *names[i];
        if (name.empty()) continue;
        if (!platform::shortName(platform::joinPath(theme.themeFolder, name), kShortNameRoom)) unstored.push_back(name);
    }
    return unstored;
}

}  // namespace vnk::editor
