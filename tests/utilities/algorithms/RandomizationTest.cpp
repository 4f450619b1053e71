/*
 * Checks a weighted sequence of indices and a coin toss, both driven by the engine's seeded random
 * source. The sequence's order depends on the seed while its counts follow from the weights, so
 * most checks sort the output first and compare the counts alone. The random source is global, so
 * a test seeds it before any draw whose outcome matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "utilities/algorithms/RandomFairCoinToss.h"
#include "utilities/algorithms/RandomizationDither.h"

using Tavrin::Utilities::CoinTossResult;
using Tavrin::Utilities::RandomFairCoinToss;
using Tavrin::Utilities::RandomizationDither;

namespace {

// Takes its argument by value, so the caller's sequence keeps its order for later checks.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(RandomizationDither, WeightsOneAndThreeOverFourDrawsGiveOneZeroAndThreeOnes) {
    // A set keeps each distinct order once. With a single 0 among four places there are four
    // possible orders, and 200 seeds must produce them all.
    std::set<std::vector<int>> orders;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const std::vector<int> out = RandomizationDither::Generate(4, {1, 3});
        ASSERT_EQ(Sorted(out), (std::vector<int>{0, 1, 1, 1}))
            << "one draw of index 0, three of index 1, seed " << seed;
        EXPECT_EQ(RandomizationDither::OutputList, out) << "the last sequence is kept";
        orders.insert(out);
    }
    EXPECT_EQ(orders.size(), 4u) << "the swaps put the single 0 in every position over the seeds";
}

struct DitherCase {
    int count;
    std::vector<int> weights;
    std::vector<int> sortedExpected;
    friend void PrintTo(const DitherCase& c, std::ostream* os) {
        *os << c.count << " draws over " << ::testing::PrintToString(c.weights);
    }
};

class DitherCounts : public ::testing::TestWithParam<DitherCase> {};

// Error diffusion: over a run of the weights' sum every index comes out as often as its weight.
TEST_P(DitherCounts, CountsFollowTheWeights) {
    const DitherCase& c = GetParam();
    engine::Random::Seed(42);
    EXPECT_EQ(Sorted(RandomizationDither::Generate(c.count, c.weights)), c.sortedExpected)
        << "how often each index comes out over the run";
}

// Seven draws over {5, 1, 1} are one full run of the weights' sum. Six draws over {1, 0, 2} are
// two runs of 3: index 0 twice, index 2 four times, index 1 never. The two weights of 2000000000
// add up to more than a 32-bit int holds, yet must still share four draws evenly.
INSTANTIATE_TEST_SUITE_P(RandomizationDither, DitherCounts,
                         ::testing::Values(DitherCase{1, {5}, {0}},
                                           DitherCase{7, {5, 1, 1}, {0, 0, 0, 0, 0, 1, 2}},
                                           DitherCase{6, {1, 0, 2}, {0, 0, 2, 2, 2, 2}},
                                           // Nothing above 0: the pick stays at index 0.
                                           DitherCase{3, {0, 0}, {0, 0, 0}},
                                           DitherCase{0, {1, 2}, {}},
                                           DitherCase{4, {2000000000, 2000000000}, {0, 0, 1, 1}}));

TEST(RandomizationDither, EntriesWithoutWeightsAreRefused) {
    EXPECT_THROW(RandomizationDither::Generate(2, {}), std::invalid_argument)
        << "weights are needed to draw anything";
    EXPECT_TRUE(RandomizationDither::Generate(0, {}).empty()) << "no draws need no weights";
}

TEST(RandomFairCoinToss, ZeroIsTailsOneIsHeadsAndBothComeOutAboutHalfTheTime) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        // Takes the draw that the toss is about to make; seeding again afterwards rewinds the
        // source, so the toss sees the same number.
        const int draw = engine::Random::Range(0, 2);
        engine::Random::Seed(seed);
        EXPECT_EQ(RandomFairCoinToss::TossACoin(),
                  draw == 0 ? CoinTossResult::Tails : CoinTossResult::Heads)
            << "a draw of 0 is tails, of 1 heads, seed " << seed;
    }
    engine::Random::Seed(5);
    int heads = 0;
    for (int i = 0; i < 10000; ++i)
        heads += RandomFairCoinToss::TossACoin() == CoinTossResult::Heads;
    // The standard deviation over 10000 fair tosses is 50, so the tolerance is ten of them, and
    // the fixed seed makes the count repeatable.
    EXPECT_NEAR(heads, 5000, 500) << "a fair coin";
}
