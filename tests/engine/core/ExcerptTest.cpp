/*
 * Passes a table of texts through engine::QuotedExcerpt and compares the exact result, covering
 * escapes, the cut and the length note.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Excerpt.h"

TEST(Excerpt, QuotesShortVisibleTextAndCutsTheRest) {
    // The length is given because construction from a plain C string would stop at the NUL.
    const std::string nulInside("a\0b", 3);
    const std::string huge(50'000'000, 'w');
    // "é" is two bytes: a cut after 40 bytes of 39 'x' and "é" must not split it.
    const std::string accented = std::string(39, 'x') + "\xC3\xA9" + "yz";
    // The limit of 40 applies to what is shown: "\x1D" takes four characters, so ten fill it. The
    // length in brackets counts the original bytes, 39 + 2 + 2 = 43 for the accented text.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"plain", "press", "'press'"},
        {"empty", "", "''"},
        {"NUL shown", nulInside, "'a\\0b'"},
        {"controls shown", "a\tb\nc\x1b[2Jd\x7f", "'a\\tb\\nc\\x1B[2Jd\\x7F'"},
        {"a backslash kept apart from an escape", "a\\0", "'a\\\\0'"},
        {"exactly the limit", std::string(40, 'k'), "'" + std::string(40, 'k') + "'"},
        {"cut with its length", huge, "'" + std::string(40, 'w') + "...' (50000000 bytes)"},
        {"never inside a character", accented, "'" + std::string(39, 'x') + "...' (43 bytes)"},
        {"escapes count as shown", std::string(100, '\x1d'),
         "'\\x1D\\x1D\\x1D\\x1D\\x1D\\x1D\\x1D\\x1D\\x1D\\x1D...' (100 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::QuotedExcerpt(c.text), c.expected) << "the quoted excerpt: " << c.name;
}
