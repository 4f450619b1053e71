/*
 * Checks small stateless helpers for arrays, floats, enums and sequences by comparing their
 * results with literal values. The helpers are called as static functions that take the sequence
 * or value as their first argument. Vectors are compared whole, so a wrong order fails just as a
 * wrong item does. The float range check is the one that runs from a table of cases.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "utilities/algorithms/CoinTossResult.h"
#include "utilities/editor/ButtonWorkType.h"
#include "utilities/extensions/ArrayExtensions.h"
#include "utilities/extensions/EnumUtil.h"
#include "utilities/extensions/FloatExtensions.h"
#include "utilities/extensions/IEnumerableExtensions.h"

using namespace Tavrin::Utilities;

TEST(ArrayExtensions, AddJoinsTheTwoArgumentsAndIgnoresTheArrayItIsCalledOn) {
    // The 9s appear in neither argument, so any use of this array would be visible in the result.
    const std::vector<int> self{9, 9};
    const std::array<int, 2> one{1, 2};
    const std::vector<int> two{3};
    EXPECT_EQ(ArrayExtensions::Add(self, one, two), (std::vector<int>{1, 2, 3}))
        << "Add joins the two arguments, not the array it is called on";
    // The input is a std::array and the result a std::vector, so the items are copied; the next
    // check confirms that the input keeps its order.
    EXPECT_EQ(ArrayExtensions::Reverse(one), (std::vector<int>{2, 1}))
        << "Reverse gives the items back to front";
    EXPECT_EQ(one, (std::array<int, 2>{1, 2})) << "Reverse gives a new array";
    EXPECT_EQ(ArrayExtensions::ToList(two), two) << "ToList copies every item";
}

struct BetweenCase {
    float f, lower, higher;
    bool expected;
    // GoogleTest finds this through argument-dependent lookup and uses it to print the parameter.
    friend void PrintTo(const BetweenCase& c, std::ostream* os) {
        *os << c.f << " in (" << c.lower << ", " << c.higher << ")";
    }
};

class FloatBetween : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(FloatBetween, ExcludesBothEnds) {
    const BetweenCase& c = GetParam();
    EXPECT_EQ(FloatExtensions::Between(c.f, c.lower, c.higher), c.expected)
        << "strictly between the ends: " << c.f << " in (" << c.lower << ", " << c.higher << ")";
}

// The cases are each end, a value inside, a value below, and swapped ends. The last shows that the
// ends are not put in order first: 1.5 is not above 2, so the answer is false.
INSTANTIATE_TEST_SUITE_P(FloatExtensions, FloatBetween,
                         ::testing::Values(BetweenCase{1.0f, 1.0f, 2.0f, false},
                                           BetweenCase{2.0f, 1.0f, 2.0f, false},
                                           BetweenCase{1.5f, 1.0f, 2.0f, true},
                                           BetweenCase{0.5f, 1.0f, 2.0f, false},
                                           BetweenCase{1.5f, 2.0f, 1.0f, false}));

TEST(EnumUtil, ListsEveryValueInDeclarationOrder) {
    EXPECT_EQ(EnumUtil::GetValues<CoinTossResult>(),
              (std::vector<CoinTossResult>{CoinTossResult::Heads, CoinTossResult::Tails}))
        << "the coin's values in declaration order";
    EXPECT_EQ(EnumUtil::GetValues<ButtonWorkType>(),
              (std::vector<ButtonWorkType>{ButtonWorkType::EditorOnly, ButtonWorkType::RunTimeOnly,
                                           ButtonWorkType::Both}))
        << "the button kinds in declaration order";
}

TEST(IEnumerableExtensions, EachVisitsInOrderWithOrWithoutTheIndex) {
    const std::vector<std::string> items{"a", "b", "c"};
    std::string plain;
    IEnumerableExtensions::_Each(items, [&](const std::string& s) { plain += s; });
    EXPECT_EQ(plain, "abc") << "each item visited once, in order";
    std::vector<std::pair<std::string, int>> indexed;
    // The same name serves both forms; a callable that also takes an int receives the index,
    // counted from 0.
    IEnumerableExtensions::_Each(items,
                                 [&](const std::string& s, int i) { indexed.emplace_back(s, i); });
    EXPECT_EQ(indexed, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 1}, {"c", 2}}))
        << "each item visited with its index, in order";
    std::vector<int> numbers{1, 2};
    // Taking the item by reference is what lets the change reach the vector itself.
    IEnumerableExtensions::_Each(numbers, [](int& n) { n *= 10; });
    EXPECT_EQ(numbers, (std::vector<int>{10, 20})) << "the action may change the items";
}
