/*
 * Takes an exclusive flock on the file standing under a path. acquire resolves the name without
 * regard to case, opens it (creating it when missing), and polls a non-blocking lock every 5 ms
 * until the deadline. It then checks that the locked descriptor is still the file at that name,
 * starting over if the file was renamed over meanwhile. The destructor and move assignment close
 * the descriptor, which releases the lock.
 */
#include "base/file_lock.h"

#include "base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace vnk::base {

namespace {

// Opened without waiting (a pipe in the way must not hang the game); made
// when missing.
int openForLock(const std::string& path) {
    // Read access is enough for flock; O_NONBLOCK keeps a pipe from blocking the open.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), flags);
    // Created only when nothing is there. Other failures, such as no access, give -1, and acquire
    // returns unheld. There is no O_EXCL, so two processes creating it at once open the same file.
    if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), flags | O_CREAT, 0644);
    return fd;
}

// Device and inode identify the file; a replaceFile rename puts a new inode under the name.
bool sameFile(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

FileLock FileLock::acquire(const std::string& path, int timeoutMs) {
    // A timeout of 0 still allows one attempt at the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    FileLock lock;
    for (;;) {
        // Resolved anew on each pass. A missing name falls back to the path as given, so
        // openForLock creates it.
        const std::string onDisk = resolveExisting(path).value_or(path);
        const int fd = openForLock(onDisk);
        if (fd < 0) return lock;
        int taken = -1;
        // Only EWOULDBLOCK (another holder) and EINTR keep waiting; any other flock error ends the
        // attempt unheld.
        while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && (errno == EWOULDBLOCK || errno == EINTR) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (taken != 0) {
            ::close(fd);
            return lock;
        }
        // Replaced while we waited: the lock must be on the file there now.
        if (sameFile(fd, onDisk)) {
            lock.fd_ = fd;
            return lock;
        }
        ::close(fd);
        // After losing the race with a replacement, it tries again only while time is left.
        if (std::chrono::steady_clock::now() >= deadline) return lock;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The moved-from lock gets -1, so only one object ever closes the descriptor.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

}  // namespace vnk::base
