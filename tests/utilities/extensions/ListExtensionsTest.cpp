/*
 * Checks list helpers that find, remove, append and join elements by value. Most of them change
 * the list they are given, so the tests look at the list afterwards as well as at any returned
 * element. Removing a neighbour runs from a table of cases, each on a fresh list; the other tests
 * walk through the edge cases: empty lists, absent elements, and a list passed as both arguments.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/ParamNames.h"
#include "utilities/extensions/ListExtensions.h"

using Tavrin::Utilities::ListExtensions;
using List = std::vector<std::string>;

namespace {

struct RemoveCase {
    const char* name;
    bool next;  // RemoveNext, else RemovePrevious
    std::string t;
    // nullopt means that nothing was removed, in which case the list must be unchanged.
    std::optional<std::string> removed;
    List after;
    friend void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
};

class ListRemoveNeighbour : public ::testing::TestWithParam<RemoveCase> {};

}  // namespace

TEST_P(ListRemoveNeighbour, RemovesTheNeighbourOfTheFirstMatch) {
    const RemoveCase& c = GetParam();
    // The second "b" shows that only the first match counts: the next of "b" is the "c" at index
    // 2, although the other "b" has nothing after it.
    List list{"a", "b", "c", "b"};
    const std::optional<std::string> removed =
        c.next ? ListExtensions::RemoveNext(list, c.t) : ListExtensions::RemovePrevious(list, c.t);
    EXPECT_EQ(removed, c.removed) << "the element given back: " << c.name;
    EXPECT_EQ(list, c.after) << "the list after the removal: " << c.name;
}

// The two directions differ for an absent element. RemovePrevious leaves the list alone, while
// RemoveNext takes the element at index 0, which is where -1 + 1 leads from the not-found index
// that FindIndexOf gives.
INSTANTIATE_TEST_SUITE_P(
    ListExtensions, ListRemoveNeighbour,
    ::testing::Values(
        RemoveCase{"previous of index 1", false, "b", "a", {"b", "c", "b"}},
        RemoveCase{"previous of the first", false, "a", std::nullopt, {"a", "b", "c", "b"}},
        RemoveCase{"previous of an absent", false, "z", std::nullopt, {"a", "b", "c", "b"}},
        RemoveCase{"next of the first match", true, "b", "c", {"a", "b", "b"}},
        RemoveCase{"next of the last", true, "c", "b", {"a", "b", "c"}},
        RemoveCase{"next of an absent removes the first", true, "z", "a", {"b", "c", "b"}}),
    testing_support::NameField());

TEST(ListExtensions, RemoveNextOfTheLastElementRemovesNothing) {
    List list{"a", "b"};
    EXPECT_EQ(ListExtensions::RemoveNext(list, std::string("b")), std::nullopt)
        << "the last element has no next to remove";
    EXPECT_EQ(list, (List{"a", "b"})) << "nothing removed after the last element";
    List empty;
    EXPECT_EQ(ListExtensions::RemoveNext(empty, std::string("z")), std::nullopt)
        << "an absent element in an empty list has no first element to give";
}

TEST(ListExtensions, AddListOnlyOntoAListThatHoldsSomething) {
    List empty;
    ListExtensions::AddList(empty, List{"x", "y"});
    EXPECT_TRUE(empty.empty()) << "AddList onto an empty list leaves it empty";
    List list{"a"};
    ListExtensions::AddList(list, List{"x", "y"});
    EXPECT_EQ(list, (List{"a", "x", "y"})) << "the added list goes on the end";
    // Source and target are the same vector here, so growing it can move the items being read. The
    // result must be exactly one doubling, from three items to six.
    ListExtensions::AddList(list, list);
    EXPECT_EQ(list, (List{"a", "x", "y", "a", "x", "y"})) << "a list added to itself";
}

TEST(ListExtensions, RemoveListRemovesOneMatchPerElement) {
    List list{"a", "b", "a", "c"};
    // "a" removes index 0 and leaves b, a, c; "c" then leaves b, a; "z" matches nothing.
    ListExtensions::RemoveList(list, List{"a", "c", "z"});
    EXPECT_EQ(list, (List{"b", "a"})) << "each element removes its first match only";
    // The list of elements to remove shrinks while it is being used, yet each element must still
    // be dealt with.
    ListExtensions::RemoveList(list, list);
    EXPECT_TRUE(list.empty()) << "a list removed from itself";
}

TEST(ListExtensions, FindsByEqualityAndJoinsWithCommas) {
    const List list{"a", "b", "a"};
    EXPECT_EQ(ListExtensions::FindIndexOf(list, std::string("a")), 0) << "the first match's index";
    EXPECT_EQ(ListExtensions::FindIndexOf(list, std::string("b")), 1)
        << "the index of the only match";
    EXPECT_EQ(ListExtensions::FindIndexOf(list, std::string("q")), -1)
        << "an absent element has no index";
    EXPECT_EQ(ListExtensions::ToString(std::vector<int>{1, 2, 3}), "1, 2, 3")
        << "no separator after the last";
    EXPECT_EQ(ListExtensions::ToString(std::vector<int>{}), "")
        << "an empty list joins to an empty text";
    // RemoveFirst changes its argument, so it works on a copy and the const list stays whole for
    // the ToArray check.
    List firstRemoved = list;
    ListExtensions::RemoveFirst(firstRemoved, std::string("a"));
    EXPECT_EQ(firstRemoved, (List{"b", "a"})) << "RemoveFirst removes the first match only";
    EXPECT_EQ(ListExtensions::ToArray(list), list) << "ToArray copies every item in order";
}
