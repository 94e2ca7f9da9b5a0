#include "base/process.h"

#include "base/file_io.h"
#include "base/files.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>

extern char** environ;

namespace vnk::base {

int spawnAndWaitNow(const std::string& program, const std::vector<std::string>& args) {
    // A bare name is looked for in the current directory only, never on a search path.
    const std::string path = program.find('/') == std::string::npos ? "./" + program : program;
    std::optional<std::string> found = resolveExisting(path);
    if (!found || !fileExists(*found)) return -1;
    if (found->find('/') == std::string::npos) found = "./" + *found;
    if (::access(found->c_str(), X_OK) != 0) return -1;

    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    if (argv.empty()) argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(nullptr);

    // The child starts clean whatever this program ignores or blocks:
    // every signal at its default action, none blocked.
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) return -1;
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    const bool ready = ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
                       ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                       ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    pid_t pid = 0;
    const bool started = ready && ::posix_spawn(&pid, found->c_str(), nullptr, &attributes, argv.data(), environ) == 0;
    ::posix_spawnattr_destroy(&attributes);
    if (!started) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Ended by a signal: the program did start and did end, so it gets a code
    // of its own, as shells give it, never the -1 of a program not started.
    if (WIFSIGNALED(status)) return kSignalExitBase + WTERMSIG(status);
    return -1;
}

std::string programFolder() {
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return currentDirectory();
    buffer.resize(static_cast<std::size_t>(n));
    return parentFolder(buffer);
}

int currentProcessId() { return static_cast<int>(::getpid()); }

bool processRuns(int id) { return id > 0 && (::kill(id, 0) == 0 || errno == EPERM); }

std::optional<std::uint64_t> processStartTime(int id) {
    if (id <= 0) return std::nullopt;
    const FileContents stat = readFileBytes("/proc/" + std::to_string(id) + "/stat", 4096);
    if (!stat.ok()) return std::nullopt;
    // The program's name stands in parentheses and may hold anything; the
    // fields after it are plain numbers, the start time the 20th of them.
    const std::size_t close = stat.bytes.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    const char* at = stat.bytes.data() + close + 1;
    const char* end = stat.bytes.data() + stat.bytes.size();
    for (int field = 0; field < 19; ++field) {
        at = std::find(at + 1, end, ' ');
        if (at == end) return std::nullopt;
    }
    std::uint64_t ticks = 0;
    const auto [last, error] = std::from_chars(at + 1, end, ticks);
    if (error != std::errc() || last == at + 1) return std::nullopt;
    return ticks;
}

}  // namespace vnk::base
