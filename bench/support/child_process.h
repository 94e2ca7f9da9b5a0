#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vnk::bench {

// A whole program run as a person runs it, its output to nowhere.
struct Child {
    bool ran = false;
    int status = 0;
    double seconds = 0;
    double cpuSeconds = 0;  // its own, user and system
    long peakKb = 0;        // its largest resident set
};

Child runChild(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});

// Exited by itself with this code.
bool exitedWith(const Child& child, int code);

// Runs the program once an iteration, as manual time (the child's wall time),
// with the counters peak_MB (its largest resident set) and cpu_ms (its
// processor time), which scripts/bench sets against their floors.
void measureChild(benchmark::State& state, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env = {}, int expectedCode = 0);

// A figure that cannot be measured here (a tool is missing), said so.
void skipChild(benchmark::State& state, const char* why);

}  // namespace vnk::bench
