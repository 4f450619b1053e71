/*
 * Starts the program with different flags, environments and script files and judges each run from
 * outside, by its exit code, its captured output and the files it leaves. Exit code 0 stands for a
 * run that did its work, 1 for a windowed run that finds no display and 2 for flags or scripts
 * refused before the run. Where a test must show that no game ran, it looks for a dump or data
 * folder that should be missing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ProcessRunner.h"

using namespace scenario;

TEST(CommandLineScenario, HelpVersionAndBadFlags) {
    const auto help = RunPlozar({"--help"});
    EXPECT_EQ(help.exitCode, 0) << "help is a successful run";
    EXPECT_NE(help.output.find("--headless"), std::string::npos) << "help names the headless flag";
    const auto version = RunPlozar({"--version"});
    EXPECT_EQ(version.exitCode, 0) << "version is a successful run";
    // rfind with start 0 can match only at the very beginning, so the output must start with the
    // program's name; any text before it would give npos.
    EXPECT_EQ(version.output.rfind("plozar ", 0), 0u) << version.output;
    const auto bad = RunPlozar({"--frobnicate"});
    EXPECT_EQ(bad.exitCode, 2) << "an unknown flag is a usage error";
    EXPECT_NE(bad.output.find("unknown option"), std::string::npos) << bad.output;
}

TEST(CommandLineScenario, WithoutADisplayAWindowedRunSaysToUseHeadless) {
    const auto r = RunPlozar({"--frames", "1"}, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 1) << "a windowed run without a display fails";
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(CommandLineScenario, AMalformedScriptStopsBeforeTheRunWithItsLine) {
    const auto dir = FreshFolder("badscript");
    WriteText(dir / "s.txt", "wait 0.1\npress 1\n");
    const auto r = RunPlozar({"--headless", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
    EXPECT_EQ(r.exitCode, 2) << "a malformed script is a usage error";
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
    // Newlines are counted, so the message must end with one: text without a closing newline would
    // count 0, and a second line would make 2.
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
    // The cases run down the order of precedence. The first sets both the flag and XDG_DATA_HOME,
    // and the flag's folder must win unchanged; the second has plozar appended to the variable's
    // folder; the third removes the variable, so the folder is built from HOME.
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
    // A plain file used as a parent folder makes the creation fail for every user, root included,
    // where permission bits alone would not stop root.
    WriteText(dir / "plain", "x");
    struct Case {
        const char* name;
        std::string folder;
    };
    std::vector<Case> cases = {{"cannot be made", (dir / "plain" / "data").string()}};
    // /sys/kernel is a folder that exists but takes no new files. It is added only where the
    // system has it, so elsewhere the first case runs alone.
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
        // The dump is written to the test's own folder, not the data folder, so it can be read
        // although the data folder failed.
        const auto dump = ReadJson(dir / "d.json");
        EXPECT_EQ(dump.value("scene", ""), "Plozar") << c.name << ": the game ran";
    }
}

namespace {

// Counts the places where the fragment starts. The search resumes one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa". An empty fragment would match at every
// position and give the text's length plus one.
std::size_t Count(const std::string& text, const std::string& fragment) {
    std::size_t n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

}  // namespace

// Paths and values that cannot work are refused before the run, each with its reason.
TEST(CommandLineScenario, UnusablePathsAndValuesAreRefusedBeforeTheRunWithTheirReason) {
    const auto dir = FreshFolder("refused");
    WriteText(dir / "plain", "x");
    // 5 MiB against a limit of 4 MiB. The content is one long comment line, so the size is the
    // only thing to refuse.
    WriteText(dir / "huge.txt", std::string(5 * 1024 * 1024, '#'));
    // 1e300 is a valid floating-point number but far beyond any integer type, so it tests the
    // range check and not the number syntax.
    WriteText(dir / "far.txt", "wait 0.1\nframes 1e300\n");
    std::filesystem::create_directories(dir / "folder");
    const std::string data = (dir / "data").string();
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"a script that is a folder", {"--script", (dir / "folder").string()}, "is a folder"},
        {"a script that never ends", {"--script", "/dev/zero"}, "is a device"},
        {"a script past any size", {"--script", (dir / "huge.txt").string()}, "larger than 4 MiB"},
        {"a number out of range", {"--script", (dir / "far.txt").string()}, "line 2: '1e300'"},
        {"a dump into no folder",
         {"--frames", "5", "--dump", (dir / "missing" / "d.json").string()},
         "does not exist"},
        {"frames and seconds", {"--frames", "5", "--seconds", "1"}, "alternatives"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunPlozar(args);
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": " << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << c.name << ": nothing ran";
    }
}

// Here the data folder itself is the plain file. Unlike a bad script or dump path, this does not
// refuse the run: it exits with 0, and the message carries the reason in brackets.
TEST(CommandLineScenario, ADataFolderThatIsAFileGivesTheReason) {
    const auto dir = FreshFolder("datafile");
    WriteText(dir / "plain", "x");
    const auto r =
        RunPlozar({"--headless", "--frames", "2", "--data-dir", (dir / "plain").string()});
    EXPECT_EQ(r.exitCode, 0) << "the values live on in memory: " << r.output;
    EXPECT_NE(r.output.find("cannot be written (mkdir " + (dir / "plain").string() +
                            ": exists and is not a folder)"),
              std::string::npos)
        << r.output;
}

// A language the table lacks shows the English texts, as on a phone, and says so once.
TEST(CommandLineScenario, AnUnknownLanguageWarnsOnceAndShowsEnglish) {
    const auto dir = FreshFolder("lang");
    for (const char* lang : {"xx", "de"}) {
        const auto r = RunPlozar({"--headless", "--frames", "30", "--lang", lang, "--data-dir",
                                  (dir / "data").string(), "--dump", (dir / "d.json").string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // de stands for a language the table has. It must give no warning and a text other than
        // the English one, which shows that the warning depends on the language and not on the
        // flag.
        const bool known = std::string(lang) == "de";
        EXPECT_EQ(Count(r.output, "has no texts in that language"), known ? 0u : 1u)
            << lang << ":\n"
            << r.output;
        const auto dump = ReadJson(dir / "d.json");
        const auto* tip = FindObject(dump, "Canvas/TipText");
        ASSERT_NE(tip, nullptr) << "the dump has the tip text";
        const std::string text = (*tip)["state"]["Text"]["text"];
        if (known) {
            EXPECT_NE(text, "Drag to aim, release to shoot") << "German has its own text";
        } else {
            EXPECT_EQ(text, "Drag to aim, release to shoot") << "the English texts";
        }
    }
}
