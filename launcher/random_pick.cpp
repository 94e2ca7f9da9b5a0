#include "launcher/random_pick.h"

#include "platform/random.h"

namespace vnk::launcher {

RandomPick::RandomPick(std::function<int()> source) : source_(std::move(source)) {
    if (!source_) source_ = platform::runtimeRand;
}

int RandomPick::next(int count) {
    if (count <= 0) return -1;
    // A round ends when every position came up once; a shrunken count also
    // starts afresh, so the loop below always finds a free position.
    if (static_cast<int>(drawnPositions_.size()) >= count) drawnPositions_.clear();
    int position = 0;
    do {
        position = source_() % count;
    } while (drawnPositions_.contains(position));
    drawnPositions_.insert(position);
    return position;
}

}  // namespace vnk::launcher
