/*
 * Feeds argument lists to ParseCommandLine and checks the returned result, with no window or game
 * behind it. A rejected list yields no options, exit code 2 and a message under 200 bytes that
 * names the fault; an accepted list yields the filled-in options. The lists start at the first
 * flag, without a program name in front.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

struct BadFlagCase {
    std::vector<std::string> args;
    std::string mentions;
};

TEST(CommandLine, BadFlagsAndValuesExitWithTwoAndSayWhy) {
    // Values can be refused although they read as well formed: 10x10 has the WxH shape, and nan is
    // something C's number parsing accepts. The 100000-byte word must come back as 40 characters
    // plus its length, or the limit on the message size below would break.
    const BadFlagCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed", "-4"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--frames"}, "--frames needs a value"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--size", "100"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--dump="}, "--dump"},
        {{"--frames", "10", "--seconds", "2"}, "--frames and --seconds are alternatives"},
        {{"--seconds=2", "--frames=10"}, "--frames and --seconds are alternatives"},
        {{std::string(100000, 'x')},
         "unknown option '" + std::string(40, 'x') + "...' (100000 bytes)"},
        {{"--bo\x01gus"}, "unknown option '--bo\\x01gus'"},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options.has_value()) << "a bad command line starts no game: " << c.args[0];
        EXPECT_EQ(r.exitCode, 2) << "a bad command line exits with 2: " << c.args[0];
        EXPECT_NE(r.message.find(c.mentions), std::string::npos)
            << "the message names what is wrong: " << r.message.substr(0, 200);
        EXPECT_LT(r.message.size(), 200u) << "the message stays short";
    }
}

TEST(CommandLine, GoodFlagsAreRead) {
    const auto r =
        ParseCommandLine({"--headless", "--seed", "7", "--frames=120", "--size", "600x800",
                          "--lang", "zh-Hant", "--data-dir", "/tmp/x", "--dump", "d.json"});
    ASSERT_TRUE(r.options.has_value()) << "a good command line is accepted: " << r.message;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless) << "--headless runs without a window";
    // value_or turns a missing seed into 0, which fails the comparison instead of reading an empty
    // optional.
    EXPECT_EQ(o.seed.value_or(0), 7u) << "--seed seeds the game";
    EXPECT_EQ(o.frames.value_or(0), 120) << "--frames=N takes its value after the equals sign";
    EXPECT_EQ(o.width, 600) << "width of --size WxH";
    EXPECT_EQ(o.height, 800) << "height of --size WxH";
    EXPECT_EQ(o.lang, "zh-Hant") << "--lang keeps the region subtag";
    EXPECT_EQ(o.dataDir, "/tmp/x") << "--data-dir is where the game stores its files";
    EXPECT_EQ(o.dumpPath, "d.json") << "--dump names the state file";
}
