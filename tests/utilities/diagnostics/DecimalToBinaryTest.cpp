/*
 * Checks the conversion of a number to binary text, lowest digit first, and the search for the
 * longest run of zeros between ones. Both report through the log, so the tests read captured lines
 * as well as results.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "utilities/diagnostics/DecimalToBinary.h"

using engine::Log;
using Tavrin::Utilities::DecimalToBinary;

namespace {

struct ConvertCase {
    long long decimal;
    std::string binary;
    int gap;
    friend void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.decimal; }
};

class DecimalToBinaryConvert : public ::testing::TestWithParam<ConvertCase> {
protected:
    // Echo is a setting shared by the whole process, so the destructor turns it on again for later
    // tests.
    DecimalToBinaryConvert() { Log::SetEcho(false); }
    ~DecimalToBinaryConvert() override { Log::SetEcho(true); }
};

}  // namespace

TEST_P(DecimalToBinaryConvert, WritesTheDigitsLeastSignificantFirstAndLogsTheGap) {
    const ConvertCase& c = GetParam();
    engine::World world;
    auto& converter = world.CreateObject("Converter").AddComponent<DecimalToBinary>();
    converter.Decimal = c.decimal;
    // Old text shows that Convert replaces Binary instead of adding to it, even when the result is
    // empty.
    converter.Binary = "stale";
    Log::Capture capture;
    converter.Convert();
    EXPECT_EQ(converter.Binary, c.binary) << "the digits of " << c.decimal;
    ASSERT_EQ(capture.lines().size(), 2u) << "the text, then the gap";
    EXPECT_EQ(capture.lines()[0].text, c.binary) << "the first line is the binary text";
    EXPECT_EQ(capture.lines()[1].text, "Max Binary Gap = " + std::to_string(c.gap))
        << "the second line names the widest gap";
    EXPECT_EQ(converter.Decimal, c.decimal) << "the value itself is not halved";
}

// 6 is 110 and is written as 011; its zero is not between ones, so the gap is 0. Zero and negative
// values give no digits.
INSTANTIATE_TEST_SUITE_P(DecimalToBinary, DecimalToBinaryConvert,
                         ::testing::Values(ConvertCase{9, "1001", 2}, ConvertCase{6, "011", 0},
                                           ConvertCase{1, "1", 0}, ConvertCase{0, "", 0},
                                           ConvertCase{-5, "", 0}, ConvertCase{273, "100010001", 3},
                                           ConvertCase{0x7fffffffffffffffLL, std::string(63, '1'),
                                                       0}));

// Zeros at either end do not count. 10100001 has closed runs of 1 and 4, so the answer is 4.
TEST(DecimalToBinary, BinaryGapCountsOnlyRunsClosedByOnes) {
    Log::SetEcho(false);
    struct Case {
        const char* s;
        int gap;
    };
    for (const Case& c : {Case{"1001", 2}, Case{"0001", 0}, Case{"1000", 0}, Case{"10100001", 4},
                          Case{"001010", 1}, Case{"", 0}, Case{"0000", 0}}) {
        Log::Capture capture;
        EXPECT_EQ(DecimalToBinary::BinaryGap(c.s), c.gap)
            << "the longest run of zeros closed by ones in '" << c.s << "'";
        EXPECT_TRUE(capture.Contains("Max Binary Gap = " + std::to_string(c.gap)))
            << "the gap is logged for " << c.s;
    }
    Log::SetEcho(true);
}
