#pragma once

#include <array>
#include <cstdint>

namespace vnk::game {

// The order pieces come in: each run of seven holds every kind once, shuffled.
// The shuffle is our own (a 32-bit xorshift and Fisher-Yates), so one seed
// gives one sequence on every platform and library.
class PieceBag {
public:
    explicit PieceBag(std::uint32_t seed);

    int next();

private:
    std::uint32_t random();
    void refill();

    std::uint32_t state_;
    std::array<int, 7> bag_{};
    int taken_ = 7;
};

}  // namespace vnk::game
