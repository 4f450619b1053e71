/*
 * Checks a list of consecutive integers that is shuffled in place by the engine's seeded random
 * source. The cases cover how the list is filled, that a shuffle keeps its numbers and repeats
 * under the same seed, that values spread evenly over the positions, and which swaps are carried
 * out. The random source is shared by all shuffles, so a case seeds it right before the shuffle
 * whose order it depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "utilities/algorithms/FisherYatesShuffle.h"

using Tavrin::Utilities::FisherYatesShuffle;

TEST(FisherYatesShuffle, HoldsConsecutiveNumbersFromTheStart) {
    EXPECT_EQ(FisherYatesShuffle(4, 7).ShuffledList, (std::vector<int>{7, 8, 9, 10}))
        << "the list counts up from the given start";
    EXPECT_EQ(FisherYatesShuffle(3).ShuffledList, (std::vector<int>{0, 1, 2}))
        << "the start defaults to 0";
    EXPECT_TRUE(FisherYatesShuffle(0).ShuffledList.empty()) << "no items for a count of 0";
    EXPECT_TRUE(FisherYatesShuffle(-2).ShuffledList.empty()) << "a negative count holds no items";
    EXPECT_EQ(FisherYatesShuffle(4, 7).NumberOfItems, 4) << "the count of items is kept";
    // Three numbers from INT_MAX - 1 would need INT_MAX + 1 as the last, which an int cannot hold;
    // two numbers, as below, just fit.
    EXPECT_THROW(FisherYatesShuffle(3, INT_MAX - 1), std::invalid_argument)
        << "numbers past the largest int";
    EXPECT_EQ(FisherYatesShuffle(2, INT_MAX - 1).ShuffledList.back(), INT_MAX)
        << "the list may end at the largest int";
}

TEST(FisherYatesShuffle, ShufflingIsAPermutationThatASeedRepeats) {
    // Counts 0 and 1 have nothing to exchange and must still pass through the shuffle unharmed.
    for (int n : {0, 1, 2, 7, 50}) {
        engine::Random::Seed(static_cast<std::uint64_t>(n) + 3);
        FisherYatesShuffle shuffle(n, 100);
        shuffle.ShuffleList();
        std::vector<int> sorted = shuffle.ShuffledList;
        std::sort(sorted.begin(), sorted.end());
        // A newly built list is in ascending order, so it serves as the expected result for the
        // sorted copy.
        EXPECT_EQ(sorted, FisherYatesShuffle(n, 100).ShuffledList)
            << "a shuffle only reorders its numbers, n " << n;

        // Seeding again rewinds the random source; without it the second shuffle would carry on
        // from where the first one stopped.
        engine::Random::Seed(static_cast<std::uint64_t>(n) + 3);
        FisherYatesShuffle again(n, 100);
        again.ShuffleList();
        EXPECT_EQ(again.ShuffledList, shuffle.ShuffledList) << "the same seed, the same order";
    }
}

// Over many seeds every position takes every value about equally often. The bound is loose (a
// sixth of the expected count, dozens of standard deviations) and the seeds are fixed, so the
// test cannot flake; a biased shuffle (drawing from the whole list, or never leaving an element
// in place) misses it by far.
TEST(FisherYatesShuffle, EveryPositionTakesEveryValueAboutEquallyOften) {
    for (int n : {3, 6}) {
        constexpr int kRuns = 36000;
        // Indexed as counts[position][value], one counter for each pairing.
        std::vector<std::vector<int>> counts(n, std::vector<int>(n, 0));
        for (int run = 0; run < kRuns; ++run) {
            // A seed per run makes a run's order independent of the runs before it.
            engine::Random::Seed(static_cast<std::uint64_t>(run) * 7919u + 1u);
            FisherYatesShuffle shuffle(n);
            shuffle.ShuffleList();
            for (int pos = 0; pos < n; ++pos)
                ++counts[pos][shuffle.ShuffledList[pos]];
        }
        // For n = 3 this is 12000 with a tolerance of 2000, for n = 6 it is 6000 with a tolerance
        // of 1000.
        const double expected = static_cast<double>(kRuns) / n;
        for (int pos = 0; pos < n; ++pos) {
            for (int value = 0; value < n; ++value) {
                EXPECT_NEAR(counts[pos][value], expected, expected / 6.0)
                    << "n " << n << ": value " << value << " at position " << pos;
            }
        }
    }
}

struct SwapCase {
    int from, to;
    std::vector<int> expected;
    // GoogleTest finds this friend by argument-dependent lookup and uses it to print the case in
    // its messages.
    friend void PrintTo(const SwapCase& c, std::ostream* os) {
        *os << "Swap(" << c.from << ", " << c.to << ")";
    }
};

class FisherYatesSwap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(FisherYatesSwap, ExchangesOnlyTwoDifferentPositionsInsideTheList) {
    const SwapCase& c = GetParam();
    FisherYatesShuffle shuffle(3);
    shuffle.Swap(c.from, c.to);
    EXPECT_EQ(shuffle.ShuffledList, c.expected) << "Swap(" << c.from << ", " << c.to << ")";
}

// The list is {0, 1, 2}, so index 3 is one past its end and -1 one before its start. Both are
// tried as the first and as the second argument, and the list must stay unchanged.
INSTANTIATE_TEST_SUITE_P(FisherYatesShuffle, FisherYatesSwap,
                         ::testing::Values(SwapCase{0, 2, {2, 1, 0}}, SwapCase{1, 1, {0, 1, 2}},
                                           SwapCase{0, 3, {0, 1, 2}}, SwapCase{-1, 1, {0, 1, 2}},
                                           SwapCase{3, 0, {0, 1, 2}}, SwapCase{1, -1, {0, 1, 2}}));
