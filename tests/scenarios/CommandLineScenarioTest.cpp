#include <gtest/gtest.h>

#include <sstream>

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

// --help names the data folder the run would use (by the same rules as a run) and the folder the
// program's own assets come from: from the build tree, the assets beside the program.
TEST(CommandLineScenario, HelpNamesTheFoldersInUse) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string env;
        std::string dataFolder;
    };
    const Case cases[] = {
        {"flag",
         {"--help", "--data-dir", "/tmp/plozar-flag"},
         "XDG_DATA_HOME=/tmp/xdg",
         "/tmp/plozar-flag"},
        {"xdg", {"--help"}, "XDG_DATA_HOME=/tmp/xdg", "/tmp/xdg/plozar"},
        {"home",
         {"--help"},
         "env -u XDG_DATA_HOME HOME=/tmp/home",
         "/tmp/home/.local/share/plozar"},
    };
    const std::string assets =
        (std::filesystem::path(PLOZAR_EXE).parent_path() / "assets").string();
    for (const Case& c : cases) {
        const auto r = RunPlozar(c.args, c.env);
        EXPECT_EQ(r.exitCode, 0) << c.name;
        EXPECT_NE(r.output.find("data folder         " + c.dataFolder + "\n"), std::string::npos)
            << c.name << ":\n"
            << r.output;
        EXPECT_NE(r.output.find("assets              " + assets + "\n"), std::string::npos)
            << c.name << ":\n"
            << r.output;
    }
}

// A data folder the program cannot write is said once at the start, and the game still plays.
TEST(CommandLineScenario, AnUnwritableDataFolderIsOneLineAndTheRunGoesOn) {
    const auto dir = FreshFolder("unwritable-data");
    WriteText(dir / "plain", "x");
    struct Case {
        const char* name;
        std::string folder;
    };
    std::vector<Case> cases = {{"cannot be made", (dir / "plain" / "data").string()}};
    if (std::filesystem::is_directory("/sys/kernel")) cases.push_back({"closed", "/sys/kernel"});
    for (const Case& c : cases) {
        const auto r = RunPlozar({"--headless", "--seconds", "3", "--data-dir", c.folder, "--dump",
                                  (dir / "d.json").string()});
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
        std::size_t lines = 0;
        std::istringstream output(r.output);
        for (std::string line; std::getline(output, line);)
            lines += line.find(c.folder) != std::string::npos;
        EXPECT_EQ(lines, 1u) << c.name << ": one line names the folder:\n" << r.output;
        EXPECT_NE(r.output.find("data folder '" + c.folder + "' cannot be written"),
                  std::string::npos)
            << c.name << ":\n"
            << r.output;
        const auto dump = ReadJson(dir / "d.json");
        EXPECT_EQ(dump.value("scene", ""), "Plozar") << c.name << ": the game ran";
    }
}
