/*
 * Sets kernel limits measured from what the process already uses: address space from the total
 * size in /proc/self/statm, processor time from getrusage, and core size set to zero. Each call
 * lowers the hard limit along with the soft one.
 */
#include "base/process_bounds.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace vnk::base {

namespace {

// A sanitizer keeps freed memory aside for a while and maps its own besides.
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t kSanitizerRoom = rlim_t{1} << 30;
#else
constexpr rlim_t kSanitizerRoom = 0;
#endif

rlim_t addressSpaceInUse() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (f) {
        // If statm cannot be read, the page count stays 0 and the bound becomes only bytes plus
        // the sanitizer room.
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

void boundMemoryFromNow(std::size_t bytes) {
    const rlim_t limit = addressSpaceInUse() + static_cast<rlim_t>(bytes) + kSanitizerRoom;
    const rlimit memory{limit, limit};
    ::setrlimit(RLIMIT_AS, &memory);
}

void boundProcessorTimeFromNow(int seconds) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // The extra second covers the dropped microseconds. The soft limit raises SIGXCPU, and the
    // hard limit one second later kills the process.
    const rlim_t spent = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1;
    const rlimit cpu{spent + static_cast<rlim_t>(seconds), spent + static_cast<rlim_t>(seconds) + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
}

void leaveNoCoreFile() {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

}  // namespace vnk::base
