#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vnk::base {

// The one way the kit reads a whole file and the one way it replaces one.
// Paths resolve without regard to case, as every name of the game folder does.

enum class ReadStatus {
    Ok,
    Missing,     // nothing of that name
    NotAFile,    // a folder, a pipe, a device, a socket: never opened for reading
    CannotOpen,  // no access, or it changed under us
    ReadFailed,  // an error part-way
};

struct FileContents {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;           // at most the limit asked for
    bool longer = false;         // the file holds more than the limit
    std::uint64_t fileSize = 0;  // the length the file gave when opened; 0 when it gave none
    bool ok() const { return status == ReadStatus::Ok; }
};

// Reads at most `limit` bytes of a regular file (a link to one counts) and
// says whether there was more. Nothing else is ever read: a link to anything
// else is refused before it is opened; a pipe, folder or device node standing
// under the name itself (only the administrator can make a device node) is
// opened without waiting and refused unread. No open ever waits, so no path
// can make a reader hang or read without end.
FileContents readFileBytes(const std::string& path, std::size_t limit);

// A regular file opened as readFileBytes opens it, then read a piece at a
// time: for a large file used once (a photo to import), which then never has
// to stand whole in fresh memory. Reads stop at the length the file gave
// when it was opened.
class OpenedFile {
public:
    OpenedFile() = default;
    ~OpenedFile();
    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&& other) noexcept;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    ReadStatus status() const { return status_; }
    bool ok() const { return status_ == ReadStatus::Ok; }
    // The length the file gave when opened.
    std::uint64_t size() const { return size_; }
    // Up to `room` bytes from `offset`, fewer at the end; -1 when the read fails.
    long long readAt(std::uint64_t offset, void* buffer, std::size_t room) const;

private:
    friend OpenedFile openFile(const std::string& path);
    ReadStatus status_ = ReadStatus::Missing;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Refuses what readFileBytes refuses, and opens without waiting.
OpenedFile openFile(const std::string& path);

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::size_t size = 0;  // bytes put in the buffer
    bool longer = false;   // the file holds more than the buffer took
    bool ok() const { return status == ReadStatus::Ok; }
};

// As readFileBytes, into `room` bytes the caller holds: for large files read
// often, where a fresh string each time would cost more than the read.
FileRead readFileInto(const std::string& path, void* buffer, std::size_t room);

// The first `room` bytes of a file, for a reader that ignores what follows
// them (`longer` stays false): one open, one read and one close where the name
// is right as written, as the launcher reads thousands of these while it opens.
// It refuses what readFileBytes refuses, but for a device node standing under
// the name itself, which is read like a file: telling one apart would cost a
// call per file, and only the administrator can make one.
FileRead readFileStart(const std::string& path, void* buffer, std::size_t room);

// The steps of a replacing write, in the order they run.
enum class WriteStep { None, Open, Write, Flush, Close, Rename };

// Replaces the file at `path` with `bytes`: a new file beside it (same folder,
// so the rename stays on one file system), written, flushed to disk, closed
// and renamed over the old one. Any failure leaves the old file as it was and
// removes the new one. A new file gets the usual permissions of a created file;
// a replaced one keeps its own. A link is written through to the file it
// names; a folder, pipe or device in the way is not replaced. False on failure.
bool replaceFile(const std::string& path, std::string_view bytes);

// Writes all of `bytes` to the open descriptor, going on after a short write
// or an interruption. False when the system refuses (errno says why).
bool writeAll(int fd, std::string_view bytes);

// Why the last replaceFile on this thread failed, as the system words it,
// for the message that reports it: ": No space left on device"; empty when
// it did not fail.
std::string writeFailureCause();

// For tests: from now on every replaceFile fails at `step` as if the system
// had refused it, until this is called again with WriteStep::None.
void failWritesAt(WriteStep step);

}  // namespace vnk::base
