/*
 * Checks that the two generators return strings of the asked length, made of their own alphabet
 * and reaching all of its characters, and an empty string for a count of zero or less.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "utilities/algorithms/RandomAlphaNumeric.h"

using Tavrin::Utilities::RandomAlphaNumeric;

TEST(RandomAlphaNumeric, DrawsTheAskedNumberOfCharactersFromItsAlphabet) {
    // Pairs a generator with its alphabet so that both go through the same checks; the generators
    // are called without an object, so a plain function pointer can hold them.
    struct Case {
        std::string (*generate)(int);
        std::string_view alphabet;
    };
    for (const Case& c :
         {Case{&RandomAlphaNumeric::GenerateRandomAlpha, RandomAlphaNumeric::kAlpha},
          Case{&RandomAlphaNumeric::GenerateRandomNumeric, RandomAlphaNumeric::kNumeric}}) {
        const std::string text = c.generate(4000);
        ASSERT_EQ(text.size(), 4000u) << "as many characters as asked for";
        EXPECT_EQ(text.find_first_not_of(c.alphabet), std::string::npos)
            << "only characters of " << c.alphabet;
        // 4000 uniform draws from at most 52 characters miss one with odds below 1e-30.
        for (char ch : c.alphabet)
            EXPECT_NE(text.find(ch), std::string::npos) << "never drew '" << ch << "'";
        EXPECT_EQ(c.generate(0), "") << "no characters asked, none drawn";
        EXPECT_EQ(c.generate(-3), "") << "a negative count draws nothing";
    }
}
