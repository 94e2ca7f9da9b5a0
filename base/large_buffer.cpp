#include "base/large_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace vnk::base {

namespace {

constexpr std::size_t kLarge = 1024 * 1024;

}  // namespace

void prepareLargeBuffer(void* data, std::size_t size) {
    if (size < kLarge) return;
    // Only the whole pages inside the buffer: the allocator's bookkeeping beside it is left alone.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    if (end <= first) return;
    void* from = reinterpret_cast<void*>(first);
    const std::size_t length = end - first;
    // Pages put in place, nothing more: the memory is the allocator's, which
    // hands it out again once the buffer is freed, so advice that stays with
    // the pages (large pages) would outlive the buffer. An older kernel
    // refuses and nothing changes.
#ifdef MADV_POPULATE_WRITE
    ::madvise(from, length, MADV_POPULATE_WRITE);
#endif
}

}  // namespace vnk::base
