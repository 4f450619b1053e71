#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "ChildProcess.h"
#include "ProcessRunner.h"

using namespace scenario;

namespace {

namespace fs = std::filesystem;

// The preferences file as the program left it (null when absent or unreadable).
nlohmann::json Stored(const fs::path& dataDir) {
    return ReadJson(dataDir / "preferences.json");
}

// The cubes of the saved board in the preferences file; -1 when no board is saved.
int SavedCubes(const fs::path& dataDir) {
    const nlohmann::json prefs = Stored(dataDir);
    if (!prefs.is_object() || !prefs.contains("Memento") || !prefs["Memento"].is_string())
        return -1;
    const auto memento = nlohmann::json::parse(prefs["Memento"].get<std::string>(), nullptr, false);
    if (!memento.is_object() || !memento.contains("cubesInfo")) return -1;
    return static_cast<int>(memento["cubesInfo"].size());
}

// Cubes of a dump other than the shooting ones (the waiting cube is never saved).
int RestingCubes(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"])
        n += o["state"].contains("CubeItem") && o["state"]["CubeItem"]["cubeType"] != "SHOOT";
    return n;
}

int AllCubes(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"])
        n += o["state"].contains("CubeItem");
    return n;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

struct SignalCase {
    int signal;
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class SignalEnd : public ::testing::TestWithParam<SignalCase> {};

}  // namespace

// A signal while the bot plays ends the run in order: the board is saved as when the app leaves
// the foreground, not only the best score that a merge writes at once.
TEST_P(SignalEnd, SavesTheBoardBeforeTheProgramEnds) {
    const SignalCase c = GetParam();
    const auto dir = FreshFolder(std::string("signal-") + c.name);
    const fs::path data = dir / "data";
    ChildProcess run({"--headless", "--autoplay", "--seed", "5", "--data-dir", data.string(),
                      "--dump", (dir / "d.json").string()},
                     dir / "out.txt");
    ASSERT_TRUE(run.started()) << "the game's process starts";
    // A best score in the file: the bot has merged, so the game is well under way.
    ASSERT_TRUE(run.WaitUntil([&] {
        const auto prefs = Stored(data);
        return prefs.is_object() && prefs.contains("Score");
    })) << "the game runs and stores a best score\n"
        << run.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.Signal(c.signal);
    const ChildProcess::End end = run.Wait();
    ASSERT_TRUE(end.exited) << c.name << " ends the run in order, not by the signal\n"
                            << run.output();
    EXPECT_EQ(end.code, 0) << c.name << "\n" << run.output();

    const auto dump = ReadJson(dir / "d.json");
    ASSERT_TRUE(dump.is_object()) << "the run wrote its dump at the end";
    const int saved = SavedCubes(data);
    EXPECT_GT(saved, 0) << c.name << ": the preferences file holds the board, not only "
                        << Stored(data).dump();
    EXPECT_GE(saved, AllCubes(dump) - 1) << "every cube but the waiting one is saved";
    EXPECT_LE(saved, AllCubes(dump)) << "and nothing more";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd,
                         ::testing::Values(SignalCase{SIGINT, "SIGINT"},
                                           SignalCase{SIGTERM, "SIGTERM"},
                                           SignalCase{SIGHUP, "SIGHUP"}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct RunEndCase {
    const char* name;
    std::vector<std::string> args;  // "SCRIPT" stands for the script file
    const char* script;
};

void PrintTo(const RunEndCase& c, std::ostream* os) {
    *os << c.name;
}

class RunEnd : public ::testing::TestWithParam<RunEndCase> {};

}  // namespace

// A run that ends by itself saves the board as well: the opening arrangement is in the file.
TEST_P(RunEnd, SavesTheBoard) {
    const RunEndCase& c = GetParam();
    const auto dir = FreshFolder(std::string("run-end-") + c.name);
    std::vector<std::string> args = HeadlessArgs(dir, "d.json", {}, "5");
    WriteText(dir / "s.txt", c.script);
    for (const std::string& a : c.args)
        args.push_back(a == "SCRIPT" ? (dir / "s.txt").string() : a);
    const auto r = RunPlozar(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "d.json");
    ASSERT_TRUE(dump.is_object()) << "the run wrote its dump";
    ASSERT_GT(RestingCubes(dump), 0) << "the opening arrangement stands in the box";
    EXPECT_EQ(SavedCubes(dir / "data"), RestingCubes(dump))
        << c.name << ": the file holds every cube of the box";
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEnd,
                         ::testing::Values(RunEndCase{"Seconds", {"--seconds", "2"}, ""},
                                           RunEndCase{"Frames", {"--frames", "90"}, ""},
                                           RunEndCase{
                                               "ScriptEnd", {"--script", "SCRIPT"}, "wait 1.5\n"},
                                           RunEndCase{"ScriptEndBeforeSeconds",
                                                      {"--script", "SCRIPT", "--seconds", "100"},
                                                      "frames 30\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An end before the first frame, before the game has read its saved board, leaves that board as
// it was.
TEST(RunEndScenario, AnEndBeforeTheFirstFrameKeepsTheSavedBoard) {
    const auto dir = FreshFolder("run-end-at-once");
    const fs::path data = dir / "data";
    const auto first =
        RunPlozar({"--headless", "--seed", "5", "--data-dir", data.string(), "--frames", "60"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json saved = Stored(data);
    ASSERT_GT(SavedCubes(data), 0) << "the first run saved its board";
    const auto second =
        RunPlozar({"--headless", "--seed", "6", "--data-dir", data.string(), "--frames", "0"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Stored(data), saved) << "a run that never played leaves the file alone";
}

// In a window, Ctrl-C ends the run in order too (the window library's own signal handling
// must not take it over).
TEST(WindowScenario, CtrlCSavesTheBoard) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("window-signal");
    const fs::path data = dir / "data";
    WriteText(dir / "s.txt", "frames 5\ndump " + (dir / "ready.json").string() + "\nwait 600\n");
    ChildProcess run(
        {"--seed", "5", "--data-dir", data.string(), "--script", (dir / "s.txt").string()},
        dir / "out.txt", {{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(run.started()) << "the game's process starts";
    ASSERT_TRUE(run.WaitUntil([&] { return fs::exists(dir / "ready.json"); }))
        << "the window has drawn frames\n"
        << run.output();
    run.Signal(SIGINT);
    const ChildProcess::End end = run.Wait();
    ASSERT_TRUE(end.exited) << "Ctrl-C ends the windowed run in order\n" << run.output();
    EXPECT_EQ(end.code, 0) << run.output();
    const auto ready = ReadJson(dir / "ready.json");
    EXPECT_EQ(SavedCubes(data), RestingCubes(ready)) << "the board is in the file";
}
