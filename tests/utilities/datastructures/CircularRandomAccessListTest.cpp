/*
 * Checks a list that hands out its elements in a circle from a chosen access point. Each object
 * has its own cursor, but the elements are shared by all lists of the same element type, so
 * building a new list changes what older ones hand out. Tests that use the same type must
 * therefore build their own list before walking it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "utilities/datastructures/CircularRandomAccessList.h"

using Tavrin::Utilities::Scripts::DataStructures::CircularRandomAccessList;

namespace {

struct AccessCase {
    int accessPoint;
    std::string expected;  // the first five elements handed out
    friend void PrintTo(const AccessCase& c, std::ostream* os) {
        *os << "access point " << c.accessPoint;
    }
};

class CircularListAccess : public ::testing::TestWithParam<AccessCase> {};

// Moves the list's cursor, so a second call goes on where the first stopped. GetNextIndex gives
// the element itself, not its position.
std::string Walk(CircularRandomAccessList<std::string>& list, int steps) {
    std::string out;
    for (int i = 0; i < steps; ++i)
        out += list.GetNextIndex();
    return out;
}

}  // namespace

TEST_P(CircularListAccess, StartsAtTheAccessPointAndWraps) {
    const AccessCase& c = GetParam();
    CircularRandomAccessList<std::string> list(c.accessPoint, {"a", "b", "c"});
    EXPECT_EQ(Walk(list, 5), c.expected)
        << "the walk starts at the access point and wraps, access point " << c.accessPoint;
}

// The cursor starts one before the access point and steps before it reads. Wrapping is no
// remainder: below zero becomes the last position and past the end becomes 0. So 0 gives -1, then
// 2, and the first step reads a; -4 does the same; 5 gives 4, then 0, and the first step reads b.
INSTANTIATE_TEST_SUITE_P(CircularRandomAccessList, CircularListAccess,
                         ::testing::Values(AccessCase{1, "bcabc"}, AccessCase{0, "abcab"},
                                           AccessCase{2, "cabca"},
                                           // Past the end: the wrapped predecessor is 0, so b.
                                           AccessCase{5, "bcabc"}, AccessCase{-4, "abcab"}));

TEST(CircularRandomAccessList, StoresOnlyAnAccessPointInsideTheList) {
    CircularRandomAccessList<std::string> inside(2, {"a", "b", "c"});
    EXPECT_EQ(inside.AccessPoint(), 2) << "an access point inside the list is kept";
    EXPECT_EQ(inside.NextElement(), -1) << "nothing handed out yet";
    CircularRandomAccessList<std::string> past(3, {"a", "b", "c"});
    EXPECT_EQ(past.AccessPoint(), -1) << "an access point past the end is not kept";
    EXPECT_EQ(past.CurrentElement(), 2) << "wrapped from the argument 3 - 1";
}

TEST(CircularRandomAccessList, EveryCursorOfATypeWalksTheNewestList) {
    CircularRandomAccessList<int> first(0, {1, 2, 3});
    EXPECT_EQ(first.GetNextIndex(), 1) << "the cursor starts after the access point";
    CircularRandomAccessList<int> second(0, {7, 8});
    // The first cursor stands at 0 after handing out 1. It steps to position 1 of the new list and
    // reads 8, then wraps to 0 and reads 7.
    EXPECT_EQ(first.GetNextIndex(), 8) << "the first cursor now walks the second list";
    EXPECT_EQ(first.GetNextIndex(), 7) << "and wraps at its end";
    EXPECT_EQ((CircularRandomAccessList<int>::circularList()), (std::vector<int>{7, 8}))
        << "the type's shared list is the newest one";
}

TEST(CircularRandomAccessList, AnEmptyListRefusesToHandOutAnything) {
    // No other test here uses double, so nothing has filled that type's shared list.
    CircularRandomAccessList<double> empty;
    EXPECT_THROW(empty.GetNextIndex(), std::out_of_range) << "the parameterless list is empty";
    CircularRandomAccessList<int> full(0, {1});
    CircularRandomAccessList<int> replaced(0, {});
    EXPECT_THROW(full.GetNextIndex(), std::out_of_range)
        << "a cursor whose shared list was replaced by an empty one";
}
