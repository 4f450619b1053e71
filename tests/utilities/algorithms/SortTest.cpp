/*
 * Checks three integer algorithms: a counting sort that leaves its result in a static array, a
 * search for the smallest positive number an array lacks, and a quicksort that works in place on
 * an inclusive index range. Both sorts are compared with std::sort on random arrays, and the seed
 * in a failure message is enough to rebuild the array. Tables of cases add awkward shapes and
 * refused input. The last case runs the quicksort on a thread with a small stack to show that its
 * recursion stays shallow.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <random>
#include <stdexcept>
#include <vector>

#include "support/ParamNames.h"
#include "utilities/algorithms/CountingSort_Integer.h"
#include "utilities/algorithms/Optimised_ArraySearchFunction.h"
#include "utilities/algorithms/QuickSort_Integer.h"

using Tavrin::Utilities::CountingSort_Integer;
using Tavrin::Utilities::Optimised_ArraySearchFunction;
using Tavrin::Utilities::QuickSort_Integer;

TEST(CountingSort_Integer, SortsIntoANewArrayAndLeavesTheInputAlone) {
    const std::vector<int> input{3, -2, 3, 0};
    CountingSort_Integer::Sort(input, -5, 5);
    EXPECT_EQ(CountingSort_Integer::newArray, (std::vector<int>{-2, 0, 3, 3})) << "the sorted copy";
    EXPECT_EQ(input, (std::vector<int>{3, -2, 3, 0})) << "the input is left as it was";
    // The empty input has to replace the output of the sort before it, not leave it standing.
    CountingSort_Integer::Sort({}, -5, 5);
    EXPECT_TRUE(CountingSort_Integer::newArray.empty()) << "an empty input sorts to an empty array";
    // The range is half open: -5 may occur, and 4 is the largest value allowed below the limit of
    // 5.
    CountingSort_Integer::Sort({-5, 4, -5}, -5, 5);
    EXPECT_EQ(CountingSort_Integer::newArray, (std::vector<int>{-5, -5, 4})) << "both range ends";
}

TEST(CountingSort_Integer, AgreesWithStdSortOnRandomArrays) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 rng(seed);
        // This distribution includes both its ends, while the sort excludes its max, so 29 here
        // goes with 30 below.
        std::uniform_int_distribution<int> value(-30, 29);
        // Lengths run from 0 to 199, so empty arrays can turn up as well.
        std::vector<int> input(rng() % 200);
        for (int& v : input)
            v = value(rng);
        CountingSort_Integer::Sort(input, -30, 30);
        std::sort(input.begin(), input.end());
        ASSERT_EQ(CountingSort_Integer::newArray, input)
            << "sorted as std::sort does, seed " << seed;
    }
}

struct OutOfRangeCase {
    std::vector<int> input;
    int min, max;
    friend void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
        *os << ::testing::PrintToString(c.input) << " over [" << c.min << ", " << c.max << ")";
    }
};

class CountingSortOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

// A value outside [min, max) would be counted outside the counters: it is refused, and the last
// output stays.
TEST_P(CountingSortOutOfRange, IsRefusedWithAClearError) {
    const OutOfRangeCase& c = GetParam();
    // Leaves a known output behind, so that the last check can tell an untouched array from a
    // cleared or half-written one.
    CountingSort_Integer::Sort({2, 1}, 0, 3);
    EXPECT_THROW(CountingSort_Integer::Sort(c.input, c.min, c.max), std::out_of_range)
        << "a refused input is named by its error";
    EXPECT_EQ(CountingSort_Integer::newArray, (std::vector<int>{1, 2}))
        << "a refused input keeps the last output";
}

// In the first case a valid value comes before the refused one, so a sort that wrote output as it
// went would be caught. Over [3, 3) and [3, -3) no value fits at all.
INSTANTIATE_TEST_SUITE_P(CountingSort_Integer, CountingSortOutOfRange,
                         ::testing::Values(OutOfRangeCase{{1, 5}, -5, 5},  // max is excluded
                                           OutOfRangeCase{{-6}, -5, 5},    // below min
                                           OutOfRangeCase{{0}, 3, 3},      // empty range
                                           OutOfRangeCase{{0}, 3, -3},     // inverted range
                                           OutOfRangeCase{{INT_MIN}, 0, 10}));

struct MissingCase {
    std::vector<int> input;
    int expected;
    friend void PrintTo(const MissingCase& c, std::ostream* os) {
        *os << ::testing::PrintToString(c.input);
    }
};

class SmallestMissingPositive : public ::testing::TestWithParam<MissingCase> {};

TEST_P(SmallestMissingPositive, Finds) {
    EXPECT_EQ(Optimised_ArraySearchFunction::solution(GetParam().input), GetParam().expected)
        << "the smallest positive not in " << ::testing::PrintToString(GetParam().input);
}

// In {1, 3, 6, 4, 1, 2} the numbers 1 to 4 are present and 5 is not. Without a gap the answer is
// one past the largest, as 4 for {1, 2, 3}. Negative values never count, and the last case holds
// both ends of the accepted range, -1000000 and 999999.
INSTANTIATE_TEST_SUITE_P(Optimised_ArraySearchFunction, SmallestMissingPositive,
                         ::testing::Values(MissingCase{{1, 3, 6, 4, 1, 2}, 5},
                                           MissingCase{{-1, -3}, 1}, MissingCase{{1, 2, 3}, 4},
                                           MissingCase{{}, 1}, MissingCase{{2}, 1},
                                           MissingCase{{-1000000, 999999, 1}, 2}));

// Both values lie exactly one step outside the range whose ends are accepted in the table above.
TEST(Optimised_ArraySearchFunction, AValueOutsideItsRangeIsRefused) {
    EXPECT_THROW(Optimised_ArraySearchFunction::solution({1, 1000000}), std::out_of_range)
        << "a value above the range's top is refused";
    EXPECT_THROW(Optimised_ArraySearchFunction::solution({-1000001}), std::out_of_range)
        << "a value below the range's bottom is refused";
}

// Random arrays full of repeated values, sorted whole and in part, against std::sort.
TEST(QuickSort_Integer, AgreesWithStdSortOnArraysWithManyRepeats) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 rng(seed);
        // One to six distinct values over up to 59 elements force many repeats, the hard case for
        // a partition.
        const int distinct = 1 + static_cast<int>(rng() % 6);
        std::vector<int> input(rng() % 60);
        // The remainder is turned into an int before 2 is taken off, since an unsigned subtraction
        // would wrap around. With six distinct values the numbers run from -2 to 3.
        for (int& v : input)
            v = static_cast<int>(rng() % static_cast<unsigned>(distinct)) - 2;
        int left = 0;
        // For an empty array this is -1, which gives an empty range with left at 0.
        int right = static_cast<int>(input.size()) - 1;
        // Even seeds sort a part of the array. The size check also keeps the divisor size / 2
        // above zero. With 10 elements and left at 3, right is 3 plus 0 to 6, so at most the last
        // index, 9.
        if (seed % 2 == 0 && input.size() > 2) {
            left = static_cast<int>(rng() % (input.size() / 2));
            right = left + static_cast<int>(rng() % (input.size() - left));
        }
        std::vector<int> expected = input;
        // right is inclusive here while the end given to std::sort is not, hence the + 1.
        if (left < right) std::sort(expected.begin() + left, expected.begin() + right + 1);
        QuickSort_Integer::QuickSort(input, left, right);
        ASSERT_EQ(input, expected) << "seed " << seed << ", range [" << left << ", " << right
                                   << "]: values outside the range stay where they were";
    }
}

struct ShapeCase {
    const char* name;
    std::vector<int> input;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class QuickSortShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(QuickSortShapes, SortsWhateverTheShape) {
    std::vector<int> input = GetParam().input;
    std::vector<int> expected = input;
    std::sort(expected.begin(), expected.end());
    QuickSort_Integer::QuickSort(input, 0, static_cast<int>(input.size()) - 1);
    EXPECT_EQ(input, expected) << "sorted as std::sort does: " << GetParam().name;
}

namespace {

// Returns n multiples of step starting at 0, ascending or descending by the sign of step: Ramp(4,
// -1) gives 0, -1, -2, -3.
std::vector<int> Ramp(int n, int step) {
    std::vector<int> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)] = step * i;
    return out;
}

}  // namespace

// The extremes would break a comparison made by subtraction, as INT_MAX - INT_MIN does not fit an
// int. The long ramps and the equal values give lopsided or repeated partitions.
INSTANTIATE_TEST_SUITE_P(
    QuickSort_Integer, QuickSortShapes,
    ::testing::Values(ShapeCase{"all equal", std::vector<int>(1000, 7)},
                      ShapeCase{"two values", {2, 1, 2, 1, 2, 1, 1, 2}},
                      ShapeCase{"pivot repeated at both ends", {5, 3, 5, 8, 5}},
                      ShapeCase{"extremes", {INT_MAX, INT_MIN, 0, INT_MAX, INT_MIN}},
                      ShapeCase{"ascending", Ramp(3000, 1)},
                      ShapeCase{"descending", Ramp(3000, -1)}),
    testing_support::NameField());

TEST(QuickSort_Integer, ARangeOutsideTheArrayIsRefused) {
    std::vector<int> input{3, 1, 2};
    // The right index is inclusive, so 3 already lies one past the last of three elements.
    EXPECT_THROW(QuickSort_Integer::QuickSort(input, 0, 3), std::out_of_range)
        << "a sort running past the array's end is refused";
    EXPECT_THROW(QuickSort_Integer::QuickSort(input, -1, 2), std::out_of_range)
        << "a sort starting before the array is refused";
    EXPECT_EQ(input, (std::vector<int>{3, 1, 2})) << "a refused sort changes nothing";
    // Left above right is a valid empty range, not an error, which is also what an empty array
    // produces.
    QuickSort_Integer::QuickSort(input, 2, 0);
    EXPECT_EQ(input, (std::vector<int>{3, 1, 2})) << "an empty range is nothing to do";
}

namespace {

// Runs `job` on a thread with a 512 KiB stack and waits for it.
void RunOnSmallStack(void (*job)()) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 524288 bytes shared by 30000 nested calls would leave about 17 bytes for each, too little
    // for a stack frame.
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    // pthread_create returns 0 on success. On failure the assertion leaves just this helper, so
    // the caller still has to check that its job was done.
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                      // The function pointer travels through the thread's void pointer argument
                      // and is cast back to its exact type before the call.
                      reinterpret_cast<void (*)()>(arg)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(job)),
              0)
        << "the small-stack thread starts";
    // Waiting here makes everything the job wrote visible to the caller, so no lock is needed.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Set by the job and read after the join. It lives outside the test because a job is a plain
// function pointer, and a lambda turned into one cannot capture locals.
bool smallStackSorted = false;

}  // namespace

// A sorted or reversed input splits off one value per partition; recursing into that long side
// would take one stack frame per value and overflow a small stack (the test would crash).
TEST(QuickSort_Integer, LongSortedRunsKeepTheStackShallow) {
    RunOnSmallStack([] {
        for (int step : {1, -1}) {
            std::vector<int> input = Ramp(30000, step);
            QuickSort_Integer::QuickSort(input, 0, static_cast<int>(input.size()) - 1);
            // Returning early leaves the flag false, so a failure in either direction reaches the
            // check after the join.
            if (!std::is_sorted(input.begin(), input.end())) return;
        }
        smallStackSorted = true;
    });
    EXPECT_TRUE(smallStackSorted) << "both runs sorted on the small stack";
}
