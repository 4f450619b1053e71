/*
 * Checks a dictionary of dictionaries with two keys: the indexer adds an empty inner dictionary
 * when the first key is missing, while ContainsKey only looks.
 */
#include <gtest/gtest.h>

#include <string>

#include "utilities/datastructures/MultiKeyDictionary.h"

TEST(MultiKeyDictionary, ReadingAMissingFirstKeyCreatesAnEmptyInnerDictionary) {
    MultiKeyDictionary<std::string, int, double> table;
    EXPECT_FALSE(table.ContainsKey("speed", 1)) << "neither level has a key yet";
    EXPECT_TRUE(table.empty()) << "ContainsKey creates nothing";
    EXPECT_TRUE(table["speed"].empty())
        << "reading a missing first key gives an empty inner dictionary";
    // One entry now exists though no value was written, so code that only wants to look should
    // call ContainsKey.
    EXPECT_EQ(table.size(), 1u) << "the indexer stored the new inner dictionary";
    table["speed"][1] = 2.5;
    EXPECT_TRUE(table.ContainsKey("speed", 1)) << "both keys present after the write";
    EXPECT_FALSE(table.ContainsKey("speed", 2)) << "second key missing";
    EXPECT_FALSE(table.ContainsKey("size", 1)) << "first key missing";
    EXPECT_DOUBLE_EQ(table["speed"][1], 2.5) << "the stored value reads back";
}
