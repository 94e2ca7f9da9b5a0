/*
 * Runs the program at the given path and waits for it to finish, returning its exit status. It
 * returns -1 when the program is not found, is not executable, cannot be spawned or waited for, or
 * ends other than by exiting, for example by a signal.
 */
#include "platform/process.h"

#include "platform/files.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace vnk::platform {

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
    // With no arguments, the program's own name becomes argv[0]; posix_spawn needs the closing
    // null pushed next.
    if (argv.empty()) argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawn(&pid, found->c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A wait cut short by a signal is simply retried; any other wait failure gives -1.
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

}  // namespace vnk::platform
