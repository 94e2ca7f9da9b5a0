#include "apps/quorvel/random_pick.h"

#include "base/random.h"

#include <algorithm>

namespace vnk::quorvel {

RandomPick::RandomPick(std::function<int()> source) : source_(std::move(source)) {
    if (!source_) source_ = base::runtimeRand;
}

int RandomPick::next(int count) {
    if (count <= 0) return -1;
    // A round ends when every position the source can reach came up once: all
    // of them up to 32768 themes, only the first 32768 past that, since the
    // source gives no more values. A shrunken count also starts afresh, so the
    // loop below always finds a free position.
    const int reachable = std::min(count, base::kRuntimeRandMax + 1);
    if (static_cast<int>(drawnPositions_.size()) >= reachable) drawnPositions_.clear();
    int position = 0;
    do {
        position = source_() % count;
    } while (drawnPositions_.contains(position));
    drawnPositions_.insert(position);
    return position;
}

}  // namespace vnk::quorvel
