#pragma once

#include <functional>
#include <set>

namespace vnk::quorvel {

// Draws list positions so that each is drawn once before any is drawn again;
// after every position has come up a new round begins.
class RandomPick {
public:
    // source: the next value of the random generator (the runtime's by default).
    explicit RandomPick(std::function<int()> source = {});

    // A position below count; -1 when count is 0.
    int next(int count);
    // A new round, as when the positions name other themes.
    void restart() { drawnPositions_.clear(); }

private:
    std::function<int()> source_;
    std::set<int> drawnPositions_;  // this round's positions so far
};

}  // namespace vnk::quorvel
