#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vnk::testing {

// How to run a program for a test: its arguments (args[0] is the program's
// path unless `program` gives it), what to add to the environment (or, with `onlyThisEnvironment`, the
// whole of it but PATH), where its standard error goes (standard output too
// with `outputToo`), how long it may take, and a text whose appearance in the
// output ends it early.
struct ProgramStart {
    std::vector<std::string> args;
    std::string program;  // the file run, when args[0] is not its path
    std::map<std::string, std::string> env;
    bool onlyThisEnvironment = false;
    std::string outputFile;
    bool outputToo = true;
    std::chrono::seconds limit{60};
    std::string until;
};

struct ProgramRun {
    int code = -1;          // -1: ended by a signal, or killed after its time or at `until`
    bool killed = false;    // ran out of its time (not at `until`)
    std::string output;     // what went to the output file
    double cpuSeconds = 0;  // the child's own, user and system
    long peakKilobytes = 0;
};

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program as a user would start it and waits for it; a program that
// outlives its time is killed and the test fails.
inline ProgramRun runProgram(const ProgramStart& start) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (start.onlyThisEnvironment) {
            ::clearenv();
            ::setenv("PATH", "/usr/bin:/bin", 1);
        }
        for (const auto& [key, value] : start.env) ::setenv(key.c_str(), value.c_str(), 1);
        if (!start.outputFile.empty()) {
            const int fd = ::open(start.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (start.outputToo) ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        std::vector<char*> argv;
        for (const std::string& arg : start.args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(start.program.empty() ? argv[0] : start.program.c_str(), argv.data());
        ::_exit(127);
    }
    ProgramRun result;
    int status = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + start.limit;
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        const bool seen = !start.until.empty() && fileText(start.outputFile).find(start.until) != std::string::npos;
        if (seen || std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            result.killed = !seen;
            if (!seen) ADD_FAILURE() << start.args[0] << " did not end by itself";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!result.killed && WIFEXITED(status)) result.code = WEXITSTATUS(status);
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakKilobytes = usage.ru_maxrss;
    if (!start.outputFile.empty()) result.output = fileText(start.outputFile);
    return result;
}

}  // namespace vnk::testing
