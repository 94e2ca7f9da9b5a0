#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vnk::testing {

// Things that can lie where the kit expects a plain file. Each must be met
// as a file that cannot be opened, at once: none may make a reader wait or
// read without end.
enum class StrangeFile { NamedPipe, Folder, LinkToDevice, LinkToPipe, LoopingLink, DanglingLink };

inline const char* strangeFileName(StrangeFile kind) {
    switch (kind) {
    case StrangeFile::NamedPipe: return "a named pipe";
    case StrangeFile::Folder: return "a folder";
    case StrangeFile::LinkToDevice: return "a link to a device";
    case StrangeFile::LinkToPipe: return "a link to a named pipe";
    case StrangeFile::LoopingLink: return "a link that loops";
    case StrangeFile::DanglingLink: return "a link to nothing";
    }
    return "?";
}

inline const std::vector<StrangeFile>& everyStrangeFile() {
    static const std::vector<StrangeFile> kinds = {StrangeFile::NamedPipe,   StrangeFile::Folder,
                                                   StrangeFile::LinkToDevice, StrangeFile::LinkToPipe,
                                                   StrangeFile::LoopingLink, StrangeFile::DanglingLink};
    return kinds;
}

// Puts one at `path` (its folders made), replacing whatever was there.
inline void makeStrangeFile(const std::filesystem::path& path, StrangeFile kind) {
    namespace fs = std::filesystem;
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    fs::remove_all(path);
    const std::string p = path.string();
    bool ok = true;
    switch (kind) {
    case StrangeFile::NamedPipe: ok = ::mkfifo(p.c_str(), 0666) == 0; break;
    case StrangeFile::Folder: ok = fs::create_directory(path); break;
    // /dev/zero never ends: a reader that follows it reads for ever.
    case StrangeFile::LinkToDevice: ok = ::symlink("/dev/zero", p.c_str()) == 0; break;
    case StrangeFile::LinkToPipe: {
        const std::string pipe = p + ".pipe";
        ok = ::mkfifo(pipe.c_str(), 0666) == 0 && ::symlink(pipe.c_str(), p.c_str()) == 0;
        break;
    }
    case StrangeFile::LoopingLink: ok = ::symlink(p.c_str(), p.c_str()) == 0; break;
    case StrangeFile::DanglingLink: ok = ::symlink((p + ".nowhere").c_str(), p.c_str()) == 0; break;
    }
    if (!ok) throw std::runtime_error("cannot make " + p);
}

// Ends the test program with SIGALRM if the scope is not left in time: a
// reader that waits on a pipe fails loudly instead of hanging the run.
class Deadline {
public:
    explicit Deadline(unsigned seconds = 10) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

}  // namespace vnk::testing
