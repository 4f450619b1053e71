/*
 * Runs the program headless, either with scripts that play the demo scene or with a limit on its
 * length, and reads the result back from the JSON dump. The checks rest on a fixed step of 60
 * frames a second, which turns waits into exact frame counts, and on the data folder, where the
 * preferences last from one run to the next. The exit code is checked before a dump is read.
 */
#include <gtest/gtest.h>

#include "ProcessRunner.h"

using namespace scenario;

// The demonstration scene answers a scripted press and key, keeps its count across runs in the
// preferences and writes a dump with the objects, their state, the preferences and the log.
TEST(DemoScenario, ScriptedRunDumpsItsState) {
    const auto dir = FreshFolder("demo");
    WriteText(dir / "s.txt",
              "# press once, press Space, lose focus\n"
              "load Demo\nwait 0.5\npress 120 340\nrelease 120 340\nkey Space\n"
              "dump " +
                  (dir / "mid.json").string() +
                  "\n"
                  "focus lost\nwait 0.5\n");
    // The arguments are kept because the second run below uses them again unchanged; the closing 5
    // is the seed that the log line must name.
    const auto args = HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}, "5");
    const auto r = RunPlozar(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto dump = ReadJson(dir / "end.json");
    ASSERT_TRUE(dump.is_object()) << "the dump is JSON";
    EXPECT_EQ(dump["scene"], "Demo") << "the script's load put the demo in place";
    // The sum is 67. Each half-second wait is 30 frames; press, release, key down and key up take
    // one each, and the dump inside the script takes none.
    EXPECT_EQ(dump["frame"], 1 + 1 + 30 + 4 + 1 + 30)
        << "the boot scene's frame, then load, wait, press, release, key down and up, focus, wait";
    const auto* counter = FindObject(dump, "Counter");
    ASSERT_NE(counter, nullptr) << "the demo has its counter";
    EXPECT_EQ((*counter)["components"][0], "PressCounter") << "the counter's component";
    EXPECT_EQ((*counter)["state"]["PressCounter"]["presses"], 1) << "one scripted press counted";
    EXPECT_EQ((*counter)["state"]["PressCounter"]["keys"], 1) << "one scripted key counted";
    EXPECT_EQ((*counter)["state"]["PressCounter"]["lastPress"][1], 340.0)
        << "the press's y as scripted";
    EXPECT_EQ(dump["preferences"]["DemoPresses"], 1) << "the press count stored in the preferences";
    EXPECT_EQ(dump["preferences"]["DemoFocusLost"], 2)
        << "the script's focus loss, then the one every end of a run sends";
    // After the load the script runs 30 + 4 + 1 + 30 = 65 frames, a little over one second, so the
    // faller's time is just up; shorter waits would leave it in the dump.
    EXPECT_EQ(FindObject(dump, "Faller"), nullptr) << "the faller destroys itself after a second";
    EXPECT_TRUE(ReadJson(dir / "mid.json").is_object()) << "the script's own dump was written";
    bool seedLogged = false;
    for (const auto& line : dump["log"])
        seedLogged |= line["text"] == "Random seed 5";
    EXPECT_TRUE(seedLogged) << "the seed is logged";

    // The same data folder on the next run carries the count on.
    const auto again = RunPlozar(args);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(ReadJson(dir / "end.json")["preferences"]["DemoPresses"], 2)
        << "the next run carries the stored count on";
}

// Without a script the limit alone ends the run. 0.5 seconds at 60 frames a second is 30 frames,
// and the second run's dump replaces the first's in the same file.
TEST(DemoScenario, SecondsAndFramesStopTheRun) {
    const auto dir = FreshFolder("limits");
    const auto r = RunPlozar({"--headless", "--seconds", "0.5", "--data-dir",
                              (dir / "data").string(), "--dump", (dir / "d.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadJson(dir / "d.json")["frame"], 30) << "half a second is 30 frames";
    const auto f = RunPlozar({"--headless", "--frames", "7", "--data-dir", (dir / "data").string(),
                              "--dump", (dir / "d.json").string()});
    ASSERT_EQ(f.exitCode, 0) << f.output;
    EXPECT_EQ(ReadJson(dir / "d.json")["frame"], 7) << "the run stops after the frames asked for";
}

// A scripted click goes through the same pointer routing as a player's: the button counts it, and a
// path that names no button stops the run with the script line.
TEST(DemoScenario, ScriptClicksAButtonByPath) {
    const auto dir = FreshFolder("click");
    WriteText(dir / "s.txt",
              "load Demo\nframes 2\nclick Canvas/CountBtn\nclick Canvas/CountBtn\nframes 2\n");
    const auto r = RunPlozar({"--headless", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "d.json");
    const auto* label = FindObject(dump, "Canvas/Label");
    ASSERT_NE(label, nullptr) << "the demo has its label";
    EXPECT_EQ((*label)["state"]["Text"]["text"], "Clicks: 2") << (*label).dump();

    WriteText(dir / "bad.txt", "load Demo\nframes 1\nclick Canvas/Label\n");
    const auto bad = RunPlozar({"--headless", "--data-dir", (dir / "data").string(), "--script",
                                (dir / "bad.txt").string()});
    EXPECT_EQ(bad.exitCode, 3) << bad.output;
    EXPECT_NE(bad.output.find("script line 3"), std::string::npos) << bad.output;
}
