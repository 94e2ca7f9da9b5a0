#include "base/file_io.h"

#include "base/files.h"
#include "base/large_buffer.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace vnk::base {

namespace {

std::atomic<WriteStep> failingStep{WriteStep::None};

bool failsAt(WriteStep step) {
    if (failingStep.load() != step) return false;
    errno = EIO;
    return true;
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Reads into `buffer` until `room` bytes are in, the file ends, or `expected`
// bytes (the length the file gave when opened; 0 when it gave none) are in.
// Gives the count, or -1 on an error.
long long readUpTo(int fd, char* buffer, std::size_t room, std::size_t expected) {
    std::size_t done = 0;
    while (done < room && (expected == 0 || done != expected)) {
        const ssize_t got = ::read(fd, buffer + done, room - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
}

// Whether anything follows what was read: the file's own length says so for a
// regular file that gives one; otherwise one more byte is asked for.
std::optional<bool> hasMore(int fd, std::size_t done, std::size_t expected) {
    if (expected != 0 && done <= expected) return expected > done;
    char probe = 0;
    const long long got = readUpTo(fd, &probe, 1, 0);
    if (got < 0) return std::nullopt;
    return got > 0;
}

// The length a file gives of itself; 0 for one that gives none.
std::size_t statedLength(const struct stat& st) { return st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0; }

// The name as written, when it has no doubled or trailing slash: the name
// every reader tries first, as it is almost always right.
bool plainSpelling(const std::string& path) {
    return !path.empty() && path.find("//") == std::string::npos && path.back() != '/';
}

// Opens the name as written unless its last part is a link. Such an open
// follows no link, never waits on a pipe, and gives nothing a caller reads
// before it has made sure of what it opened.
int openDirect(const std::string& path) {
    return plainSpelling(path) ? ::open(path.c_str(), kReadFlags | O_NOFOLLOW) : -1;
}

// The way for a link, another case or a failed direct open: looks at the file
// before opening it, so a link never leads to a device being opened.
ReadStatus openCarefully(const std::string& path, Descriptor& file, std::size_t& size) {
    const std::optional<std::string> resolved = resolveExisting(path);
    if (!resolved) return ReadStatus::Missing;
    struct stat before {};
    if (::stat(resolved->c_str(), &before) != 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::CannotOpen;
    // Opening a device can have effects of its own and a pipe can wait for a
    // writer for ever: only a regular file is opened this way.
    if (!S_ISREG(before.st_mode)) return ReadStatus::NotAFile;
    Descriptor careful(::open(resolved->c_str(), kReadFlags));
    if (careful.get() < 0) return ReadStatus::CannotOpen;
    struct stat opened {};
    if (::fstat(careful.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        return ReadStatus::NotAFile;
    }
    size = statedLength(opened);
    file.reset(careful.release());
    return ReadStatus::Ok;
}

// Opens `path` if it names a regular file (a link to one counts) and gives its
// length in `size` (0 when it gives none). Whatever the direct open found is
// refused unread unless it is a regular file.
ReadStatus openRegular(const std::string& path, Descriptor& file, std::size_t& size) {
    Descriptor direct(openDirect(path));
    if (direct.get() < 0) return openCarefully(path, file, size);
    struct stat opened {};
    if (::fstat(direct.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return ReadStatus::NotAFile;
    size = statedLength(opened);
    file.reset(direct.release());
    return ReadStatus::Ok;
}

// Reads from `offset` until `room` bytes are in or the file ends. A pipe and
// a folder refuse a positioned read, which tells them from a file without
// asking the system what the file is. Gives the count, or -1.
long long readFromOffset(int fd, char* buffer, std::size_t room, std::uint64_t offset) {
    std::size_t done = 0;
    do {
        const ssize_t got = ::pread(fd, buffer + done, room - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    } while (done < room);
    return static_cast<long long>(done);
}

// writeAll, or a full disk met part-way when a test asks for it: half the
// bytes go out before the failure.
bool writeAllOrFail(int fd, std::string_view bytes) {
    if (!failsAt(WriteStep::Write)) return writeAll(fd, bytes);
    writeAll(fd, bytes.substr(0, bytes.size() / 2));
    errno = ENOSPC;
    return false;
}

std::string randomSuffix() {
    static std::atomic<unsigned> counter{0};
    unsigned value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
        value = static_cast<unsigned>(::getpid()) * 2654435761u;
    }
    value ^= counter.fetch_add(1) * 40503u;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Where the bytes really go: a link is followed to the file it names.
std::optional<std::string> writeTarget(const std::string& path) {
    std::optional<std::string> target = resolveForCreate(path);
    if (!target) return std::nullopt;
    struct stat st {};
    if (::lstat(target->c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(target->c_str(), nullptr), &std::free);
        if (!real) return std::nullopt;  // a link to nothing, or one that loops
        target = real.get();
    }
    return target;
}

void syncFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

FileContents readFileBytes(const std::string& path, std::size_t limit) {
    FileContents result;
    Descriptor file;
    std::size_t size = 0;
    result.status = openRegular(path, file, size);
    if (!result.ok()) return result;
    result.fileSize = size;
    // Room for what the file says it holds, growing by chunks past that (a file
    // that gives no length, or one that grew since it was opened).
    std::size_t done = 0;
    for (;;) {
        const std::size_t room = std::min(limit, size > done ? size : done + kReadChunk);
        if (done == 0) {
            result.bytes.reserve(room);
            prepareLargeBuffer(result.bytes.data(), room);
        }
        result.bytes.resize(room);
        const long long got =
            readUpTo(file.get(), result.bytes.data() + done, room - done, size > done ? size - done : 0);
        if (got < 0) {
            result.bytes.clear();
            result.status = ReadStatus::ReadFailed;
            return result;
        }
        done += static_cast<std::size_t>(got);
        // Its stated length in, the file is taken as it stood when opened.
        if (done < room || room == limit || done == size) break;
    }
    result.bytes.resize(done);
    if (done == limit) {
        const std::optional<bool> more = hasMore(file.get(), done, size);
        if (!more) {
            result.bytes.clear();
            result.status = ReadStatus::ReadFailed;
            return result;
        }
        result.longer = *more;
    }
    return result;
}

namespace {

// Reads an opened regular file of stated length `size` into `buffer`; whether
// more follows is asked only for a caller that wants to know.
FileRead readOpened(int fd, std::size_t size, void* buffer, std::size_t room, bool askLonger) {
    FileRead result;
    const long long got = readUpTo(fd, static_cast<char*>(buffer), room, size);
    const std::optional<bool> more = got < 0                                              ? std::nullopt
                                     : askLonger && static_cast<std::size_t>(got) == room ? hasMore(fd, room, size)
                                                                                          : std::optional<bool>(false);
    if (!more) {
        result.status = ReadStatus::ReadFailed;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.size = static_cast<std::size_t>(got);
    result.longer = *more;
    return result;
}

}  // namespace

OpenedFile::~OpenedFile() {
    if (fd_ >= 0) ::close(fd_);
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        status_ = other.status_;
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

long long OpenedFile::readAt(std::uint64_t offset, void* buffer, std::size_t room) const {
    if (fd_ < 0) return -1;
    if (offset >= size_) return 0;
    room = static_cast<std::size_t>(std::min<std::uint64_t>(room, size_ - offset));
    return readFromOffset(fd_, static_cast<char*>(buffer), room, offset);
}

OpenedFile openFile(const std::string& path) {
    OpenedFile opened;
    Descriptor file;
    std::size_t size = 0;
    opened.status_ = openRegular(path, file, size);
    if (opened.ok()) {
        opened.fd_ = file.release();
        opened.size_ = size;
    }
    return opened;
}

FileRead readFileInto(const std::string& path, void* buffer, std::size_t room) {
    Descriptor file;
    std::size_t size = 0;
    const ReadStatus status = openRegular(path, file, size);
    if (status != ReadStatus::Ok) return FileRead{status};
    return readOpened(file.get(), size, buffer, room, true);
}

FileRead readFileStart(const std::string& path, void* buffer, std::size_t room) {
    FileRead result;
    Descriptor direct(openDirect(path));
    if (direct.get() >= 0) {
        const long long got = readFromOffset(direct.get(), static_cast<char*>(buffer), room, 0);
        if (got < 0) {
            result.status = errno == ESPIPE || errno == EISDIR ? ReadStatus::NotAFile : ReadStatus::ReadFailed;
            return result;
        }
        result.status = ReadStatus::Ok;
        result.size = static_cast<std::size_t>(got);
        return result;
    }
    Descriptor file;
    std::size_t size = 0;
    const ReadStatus status = openCarefully(path, file, size);
    if (status != ReadStatus::Ok) return FileRead{status};
    return readOpened(file.get(), size, buffer, room, false);
}

namespace {

thread_local int lastWriteError = 0;

bool replaceFileNow(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> target = writeTarget(path);
    if (!target) {
        // A missing folder gives no cause of its own; a link that loops does.
        if (errno == 0) errno = ENOENT;
        return false;
    }
    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }

    const std::string folder = parentFolder(*target);
    // Hidden, beside the target, short enough for any name the target has.
    const std::string stem = "." + baseName(*target).substr(0, 100) + ".";
    std::string temporary;
    if (failsAt(WriteStep::Open)) return false;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = joinPath(folder, stem + randomSuffix() + ".tmp");
        // The mode a plainly created file gets; the process's umask applies as usual.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    Descriptor file(fd);

    bool ok = true;
    // A replaced file keeps its own permissions.
    if (replacing) ok = ::fchmod(file.get(), old.st_mode & 07777) == 0;
    ok = ok && writeAllOrFail(file.get(), bytes);
    ok = ok && !failsAt(WriteStep::Flush) && ::fsync(file.get()) == 0;
    if (ok) {
        const bool closed = ::close(file.release()) == 0;
        ok = closed && !failsAt(WriteStep::Close);
    }
    ok = ok && !failsAt(WriteStep::Rename) && ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The new name itself reaches the disk; the file is in place either way.
    syncFolder(folder);
    return true;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes) {
    errno = 0;
    lastWriteError = 0;
    if (replaceFileNow(path, bytes)) return true;
    lastWriteError = errno != 0 ? errno : EIO;
    errno = lastWriteError;
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string writeFailureCause() {
    return lastWriteError != 0 ? std::string(": ") + std::strerror(lastWriteError) : std::string();
}

void failWritesAt(WriteStep step) { failingStep.store(step); }

}  // namespace vnk::base
