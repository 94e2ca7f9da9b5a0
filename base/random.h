#pragma once

#include <cstdint>

namespace vnk::base {

// The largest value the runtime's generator gives: it draws from 0 to 32767.
inline constexpr int kRuntimeRandMax = 0x7FFF;

// The classic runtime generator: state 1 at start, never seeded by the kit.
class RuntimeRandom {
public:
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & static_cast<unsigned>(kRuntimeRandMax));
    }

private:
    std::uint32_t state_ = 1;
};

// The program-wide source, as the runtime's rand().
int runtimeRand();
// Back to state 1, as at a program's start: for tests that share one process.
void resetRuntimeRand();

}  // namespace vnk::base
