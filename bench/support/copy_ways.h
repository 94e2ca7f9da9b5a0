#pragma once

#include <cstddef>
#include <cstdint>

// The plain ways of moving pixels that floors are made of. Which is fastest
// depends on the machine (a large library copy may bypass the cache), so a
// floor measures each and the figure is set against the fastest.
namespace vnk::bench {

void copyByMemcpy(const std::uint16_t* from, std::uint16_t* to, std::size_t count);
void copyByMemcpy(const std::uint32_t* from, std::uint32_t* to, std::size_t count);
void copyByStdCopy(const std::uint16_t* from, std::uint16_t* to, std::size_t count);
void copyByStdCopy(const std::uint32_t* from, std::uint32_t* to, std::size_t count);
// An element loop, vectorised, that the compiler may not turn into a library call.
void copyByLoop(const std::uint16_t* from, std::uint16_t* to, std::size_t count);
void copyByLoop(const std::uint32_t* from, std::uint32_t* to, std::size_t count);

// The plainest 16-to-32-bit conversion: each value widened, nothing else.
void widen(const std::uint16_t* from, std::uint32_t* to, std::size_t count);

}  // namespace vnk::bench
