#pragma once

#include <string>

namespace vnk::base {

// An exclusive lock (flock) on the file at a path, for files that programs
// read, change and replace with replaceFile while another may do the same:
// the lock is on the file that stands under the name once it is taken (one
// renamed over it meanwhile is locked anew), so each holder reads what the
// last one wrote. A missing file is made, empty. Released when destroyed.
class FileLock {
public:
    // Waits up to `timeoutMs` for a holder to let go; not held when the file
    // cannot be opened or made, or the wait runs out.
    static FileLock acquire(const std::string& path, int timeoutMs);

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vnk::base
