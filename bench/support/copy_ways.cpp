/*
 * Plain copies of 16- and 32-bit pixel arrays by memcpy, by std::copy and by an element loop, plus
 * a loop that widens 16-bit values to 32 bits, each an overload that the floors pick as a template
 * argument.
 */
#include "bench/support/copy_ways.h"

#include <algorithm>
#include <cstring>

namespace vnk::bench {

// Wider vector units where the processor has them, as the kit's own loops use.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define VNK_BENCH_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define VNK_BENCH_CLONES
#endif

// count is in elements: 76800 16-bit pixels are 153600 bytes.
void copyByMemcpy(const std::uint16_t* from, std::uint16_t* to, std::size_t count) {
    std::memcpy(to, from, count * sizeof *from);
}
void copyByMemcpy(const std::uint32_t* from, std::uint32_t* to, std::size_t count) {
    std::memcpy(to, from, count * sizeof *from);
}

void copyByStdCopy(const std::uint16_t* from, std::uint16_t* to, std::size_t count) {
    std::copy(from, from + count, to);
}
void copyByStdCopy(const std::uint32_t* from, std::uint32_t* to, std::size_t count) {
    std::copy(from, from + count, to);
}

// This file is built with -fno-tree-loop-distribute-patterns, so these loops stay loops.
VNK_BENCH_CLONES void copyByLoop(const std::uint16_t* __restrict from, std::uint16_t* __restrict to,
                                 std::size_t count) {
    // __restrict promises the arrays do not overlap, and on GCC for x86-64 the clones attribute
    // builds each loop for several processor levels, the best one chosen when the program loads.
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}
VNK_BENCH_CLONES void copyByLoop(const std::uint32_t* __restrict from, std::uint32_t* __restrict to,
                                 std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}

VNK_BENCH_CLONES void widen(const std::uint16_t* __restrict from, std::uint32_t* __restrict to, std::size_t count) {
    // Each value is zero-extended, so 0xF800 becomes 0x0000F800.
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}

}  // namespace vnk::bench
