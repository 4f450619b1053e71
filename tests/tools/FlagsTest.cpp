#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Flags.h"
#include "support/ParamNames.h"

namespace {

struct FlagCase {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    bool read;
    std::vector<std::string> seen;  // "name=value" in the order the setters ran
};

class ReadFlagsTest : public ::testing::TestWithParam<FlagCase> {};

}  // namespace

// Each pair reaches its own setter in order; an unknown name or a name left without its value
// stops the reading there, so a tool never runs on half a command line it did not understand.
TEST_P(ReadFlagsTest, CallsEachSetterOrRefusesTheLine) {
    const FlagCase& c = GetParam();
    std::vector<const char*> argv = {"tool"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::vector<std::string> seen;
    const auto note = [&](const char* flag) {
        return [&seen, flag](const std::string& v) { seen.push_back(std::string(flag) + "=" + v); };
    };
    const bool read =
        plozar_tools::ReadFlags(static_cast<int>(argv.size()), argv.data(),
                                {{"--game", note("game")}, {"--seeds", note("seeds")}});
    EXPECT_EQ(read, c.read) << c.name;
    EXPECT_EQ(seen, c.seen) << c.name << ": the setters that ran";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ReadFlagsTest,
    ::testing::Values(
        FlagCase{"nothing", {}, true, {}},
        FlagCase{"pairs in any order",
                 {"--seeds", "1,2", "--game", "/bin/plozar"},
                 true,
                 {"seeds=1,2", "game=/bin/plozar"}},
        FlagCase{"a flag given twice keeps both calls",
                 {"--game", "a", "--game", "b"},
                 true,
                 {"game=a", "game=b"}},
        FlagCase{"a value that looks like a flag", {"--game", "--seeds"}, true, {"game=--seeds"}},
        FlagCase{"a last flag without its value", {"--game", "a", "--seeds"}, false, {"game=a"}},
        FlagCase{"an unknown flag", {"--kills", "5", "--game", "a"}, false, {}},
        FlagCase{"a bare word", {"plozar"}, false, {}},
        FlagCase{"a prefix of a flag", {"--gam", "a"}, false, {}}),
    testing_support::NameField());
