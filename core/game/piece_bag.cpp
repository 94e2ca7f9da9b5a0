/*
 * Deals piece kinds 0 to 6 from bags of seven, each shuffled by Fisher-Yates driven by the class's
 * own xorshift generator.
 */
#include "core/game/piece_bag.h"

#include <utility>

namespace vnk::game {

// A zero seed is replaced, because an xorshift state of 0 stays 0 forever.
PieceBag::PieceBag(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

std::uint32_t PieceBag::random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void PieceBag::refill() {
    for (int i = 0; i < 7; ++i) bag_[static_cast<std::size_t>(i)] = i;
    for (int i = 6; i > 0; --i) {
        // j falls in 0..i, so every one of the seven positions can be swapped into place i.
        const int j = static_cast<int>(random() % static_cast<std::uint32_t>(i + 1));
        std::swap(bag_[static_cast<std::size_t>(i)], bag_[static_cast<std::size_t>(j)]);
    }
    taken_ = 0;
}

int PieceBag::next() {
    // taken_ starts at 7, so the first call to next() fills the first bag.
    if (taken_ == 7) refill();
    return bag_[static_cast<std::size_t>(taken_++)];
}

}  // namespace vnk::game
