/*
 * Runs a program as a forked child with its standard output and error sent to /dev/null, waits for
 * it, and records its wall time, exit status, processor time and peak resident set in a Child.
 * measureChild runs it once per benchmark iteration and turns those records into manual time and
 * the peak_MB and cpu_ms counters, while skipChild sets the same counters for a figure that cannot
 * be taken.
 */
#include "bench/support/child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace vnk::bench {

Child runChild(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    std::vector<char*> argv;
    // execv takes argv[0] as the program's path without searching PATH, so args[0] must name the
    // file itself, as /usr/bin/convert does.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    // The clock starts before fork, so the time includes the fork itself.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    // A failed fork leaves ran false, which exitedWith reports as a failure.
    if (pid < 0) return child;
    if (pid == 0) {
        for (const auto& [key, value] : env) ::setenv(key.c_str(), value.c_str(), 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    rusage usage{};
    // wait4 reaps the child and fills usage with that child's own resources.
    if (::wait4(pid, &child.status, 0, &usage) != pid) return child;
    child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    child.ran = true;
    // Seconds and microseconds are summed apart; a microsecond total over 1e6 still adds up
    // correctly after the division.
    child.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    child.peakKb = usage.ru_maxrss;
    return child;
}

bool exitedWith(const Child& child, int code) {
    return child.ran && WIFEXITED(child.status) && WEXITSTATUS(child.status) == code;
}

void measureChild(benchmark::State& state, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env, int expectedCode) {
    // Set before the loop so both counters exist even when a run stops early.
    state.counters["peak_MB"] = 0;
    state.counters["cpu_ms"] = 0;
    double cpu = 0;
    long peakKb = 0;
    for (auto _ : state) {
        const Child child = runChild(args, env);
        if (!exitedWith(child, expectedCode)) {
            state.SkipWithError((args[0] + " failed").c_str());
            return;
        }
        state.SetIterationTime(child.seconds);
        cpu += child.cpuSeconds;
        peakKb = std::max(peakKb, child.peakKb);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
    // cpu_ms is the mean per run, while peak_MB is the largest of all runs.
    state.counters["cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
}

void skipChild(benchmark::State& state, const char* why) {
    state.counters["peak_MB"] = 0;
    state.counters["cpu_ms"] = 0;
    state.SkipWithError(why);
    // SkipWithError before the loop makes it run no iterations.
    for (auto _ : state) {
    }
}

}  // namespace vnk::bench
