#pragma once

#include <cstddef>

namespace vnk::base {

// Bounds on this process, for work on files from elsewhere: past them the
// kernel stops it (or its allocations fail), so such a file cannot take the
// machine. Each bound counts from what the process has at the call.

// `bytes` of address space on top of what it maps now (its libraries
// included); a sanitizer's build gets room for the sanitizer's own on top.
void boundMemoryFromNow(std::size_t bytes);

// `seconds` of processor time on top of what it has spent.
void boundProcessorTimeFromNow(int seconds);

// No core file when it crashes.
void leaveNoCoreFile();

}  // namespace vnk::base
