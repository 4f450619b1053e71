#include <gtest/gtest.h>

#include "ProcessRunner.h"

using namespace scenario;

TEST(CommandLineScenario, HelpVersionAndBadFlags) {
    const auto help = RunPlozar({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const auto version = RunPlozar({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("plozar ", 0), 0u) << version.output;
    const auto bad = RunPlozar({"--frobnicate"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown option"), std::string::npos) << bad.output;
}

TEST(CommandLineScenario, WithoutADisplayAWindowedRunSaysToUseHeadless) {
    const auto r = RunPlozar({"--frames", "1"}, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(CommandLineScenario, AMalformedScriptStopsBeforeTheRunWithItsLine) {
    const auto dir = FreshFolder("badscript");
    WriteText(dir / "s.txt", "wait 0.1\npress 1\n");
    const auto r = RunPlozar({"--headless", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "d.json")) << "nothing ran";
}

// A display variable that names no server: the window library would settle on drawing unseen.
// The run stops before it starts, with one line that names the way out.
TEST(CommandLineScenario, AnUnreachableDisplayStopsAWindowedRunWithOneLine) {
    const auto dir = FreshFolder("unreachable-display");
    const auto r = RunPlozar({"--frames", "30", "--data-dir", (dir / "data").string(), "--dump",
                              (dir / "d.json").string()},
                             "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999 "
                             "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::size_t lines = 0;
    for (char c : r.output)
        lines += c == '\n';
    EXPECT_EQ(lines, 1u) << "one line, nothing else:\n" << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "d.json")) << "the game did not run unseen";
}
