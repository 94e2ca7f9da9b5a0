#pragma once

#include <cstddef>

namespace vnk::base {

// Readies a freshly allocated buffer of megabytes that is about to be filled
// whole (a file's bytes, a decoded picture): every page put in place in one
// call. Faulted in page by page, such a buffer can cost more than filling it,
// many times more under some virtual machines. No lasting advice is given, as
// the memory goes back to the allocator. Does nothing for a small buffer, or
// where the system has no such call; the contents stay as they were.
void prepareLargeBuffer(void* data, std::size_t size);

}  // namespace vnk::base
