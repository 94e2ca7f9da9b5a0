#include "apps/quorvel/random_pick.h"

#include "base/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vnk::quorvel::testing {
namespace {

RandomPick runtimePick() {
    return RandomPick([source = base::RuntimeRandom()]() mutable { return source.next(); });
}

TEST(RandomPick, EveryRoundDrawsEachPositionOnce) {
    for (int count : {1, 2, 7, 50}) {
        SCOPED_TRACE(count);
        RandomPick pick = runtimePick();
        for (int round = 0; round < 3; ++round) {
            std::set<int> drawn;
            for (int k = 0; k < count; ++k) {
                const int position = pick.next(count);
                ASSERT_GE(position, 0);
                ASSERT_LT(position, count);
                drawn.insert(position);
            }
            EXPECT_EQ(drawn.size(), static_cast<std::size_t>(count)) << "round " << round;
        }
    }
}

TEST(RandomPick, FewerPositionsThanDrawnStartAfreshInsteadOfSearchingForever) {
    // A source that counts up: the draws of 3 take 0 and 1, which leaves no
    // free position below 2 unless the round starts over.
    RandomPick pick([n = 0]() mutable { return n++; });
    EXPECT_EQ(pick.next(3), 0);
    EXPECT_EQ(pick.next(3), 1);
    const std::vector<int> afterShrink = {pick.next(2), pick.next(2)};
    EXPECT_EQ(std::set<int>(afterShrink.begin(), afterShrink.end()), (std::set<int>{0, 1}));
    EXPECT_EQ(pick.next(0), -1);
    EXPECT_EQ(pick.next(-4), -1);
}

TEST(RandomPick, MoreThemesThanTheSourceReachesStillEndEveryRound) {
    // The source gives 0 to 32767, so of 40000 themes only the first 32768
    // can come up: a round ends once each of those has, and picks go on.
    constexpr int kThemes = 40000;
    constexpr int kReachable = base::kRuntimeRandMax + 1;
    RandomPick pick = runtimePick();
    std::set<int> drawn;
    for (int k = 0; k < kReachable; ++k) drawn.insert(pick.next(kThemes));
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kReachable));
    EXPECT_EQ(*drawn.rbegin(), kReachable - 1);
    // The next round: as many new picks, each position once more.
    std::set<int> again;
    for (int k = 0; k < kReachable; ++k) again.insert(pick.next(kThemes));
    EXPECT_EQ(again, drawn);
}

TEST(RandomPick, UpToTheSourcesRangeEveryPositionComesUpEachRound) {
    // 32768 is the largest count whose every position the source reaches.
    constexpr int kThemes = base::kRuntimeRandMax + 1;
    RandomPick pick = runtimePick();
    std::set<int> drawn;
    for (int k = 0; k < kThemes; ++k) drawn.insert(pick.next(kThemes));
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kThemes));
}

}  // namespace
}  // namespace vnk::quorvel::testing
