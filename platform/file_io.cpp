#include "platform/file_io.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace vnk::platform {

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
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

constexpr std::size_t kReadChunk = 64 * 1024;

// Reads into `out` until `limit` bytes are in or the file ends; false on an error.
bool readUpTo(int fd, std::string& out, std::size_t limit) {
    while (out.size() < limit) {
        const std::size_t before = out.size();
        const std::size_t want = std::min(kReadChunk, limit - before);
        out.resize(before + want);
        const ssize_t got = ::read(fd, out.data() + before, want);
        if (got < 0) {
            out.resize(before);
            if (errno == EINTR) continue;
            return false;
        }
        out.resize(before + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    // A full disk is met part-way: half the bytes go out before the failure.
    const bool fail = failsAt(WriteStep::Write);
    std::size_t left = fail ? bytes.size() / 2 : bytes.size();
    const char* at = bytes.data();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return !fail || (errno = ENOSPC, false);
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
    const std::optional<std::string> resolved = resolveExisting(path);
    if (!resolved) return result;
    struct stat before {};
    if (::stat(resolved->c_str(), &before) != 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::CannotOpen;
        return result;
    }
    // Opening a device can have effects of its own and a pipe can wait for a
    // writer for ever: only a regular file is ever opened.
    if (!S_ISREG(before.st_mode)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    Descriptor file(::open(resolved->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        result.status = ReadStatus::CannotOpen;
        return result;
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    if (opened.st_size > 0) result.bytes.reserve(std::min<std::size_t>(limit, static_cast<std::size_t>(opened.st_size)));
    if (!readUpTo(file.get(), result.bytes, limit)) {
        result.bytes.clear();
        result.status = ReadStatus::ReadFailed;
        return result;
    }
    if (result.bytes.size() == limit) {
        std::string probe;
        if (!readUpTo(file.get(), probe, 1)) {
            result.bytes.clear();
            result.status = ReadStatus::ReadFailed;
            return result;
        }
        result.longer = !probe.empty();
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> target = writeTarget(path);
    if (!target) return false;
    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return false;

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
    ok = ok && writeAll(file.get(), bytes);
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

void failWritesAt(WriteStep step) { failingStep.store(step); }

}  // namespace vnk::platform
