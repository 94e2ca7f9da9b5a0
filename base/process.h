#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vnk::base {

// Starts a program: a bare name from the current directory only, a path as
// given (both looked up without regard to case; never a search path), with args as its argument list exactly as given
// (args[0] is its name; no shell, no splitting, no quoting), inherits the
// environment and current directory, starts with every signal at its default
// action and none blocked, and waits for it. Gives its exit code, 128 + the
// signal's number when a signal ended it, or -1 when it cannot be started.
// (gui::spawnAndWait goes through the backend, which tests script.)
inline constexpr int kSignalExitBase = 128;

int spawnAndWaitNow(const std::string& program, const std::vector<std::string>& args);

// The folder this program's file lies in, links followed (the programs of
// the kit lie together there); the current directory when it cannot be told.
std::string programFolder();

// This process's id, and whether a process of that id still runs (ours or not).
int currentProcessId();
bool processRuns(int id);
// When a running process started, in the system's clock ticks since boot:
// with the id it tells a process from a later one that was given the same id.
// Nothing when no process of that id runs.
std::optional<std::uint64_t> processStartTime(int id);

}  // namespace vnk::base
