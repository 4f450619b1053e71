#include <gtest/gtest.h>

#include "DumpReading.h"
#include "ProcessRunner.h"

using namespace scenario;

// Before its first frame the program is in the boot scene, which has started nothing yet.
TEST(BootScenario, BeforeTheFirstFrameTheProgramIsInTheBootScene) {
    const auto dir = FreshFolder("boot-zero");
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--frames", "0"}));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "end.json");
    EXPECT_EQ(dump["scene"], "Boot") << "the program waits in the boot scene";
    EXPECT_NE(FindObject(dump, "FirebasePush"), nullptr)
        << "the boot scene's push receiver is in place";
    EXPECT_TRUE(EventNames(dir / "data" / "analytics.jsonl").empty()) << "no login yet";
}

// A headless start passes through the boot scene into the cube game in its first frame: the
// login is logged once, the persistent objects go on into the game, and the advertisements load
// while the game plays.
TEST(BootScenario, AHeadlessStartPassesThroughTheBootIntoTheGame) {
    const auto dir = FreshFolder("boot-start");
    WriteText(dir / "s.txt", "dump " + (dir / "first.json").string() + "\nwait 0.75\ndump " +
                                 (dir / "mid.json").string() + "\nwait 1\n");
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto first = ReadJson(dir / "first.json");
    EXPECT_EQ(first["scene"], "Plozar") << "the script begins once the boot has passed";
    EXPECT_EQ(first["frame"], 1) << "the boot took one frame";
    EXPECT_EQ(FindObject(first, "FirebasePush"), nullptr) << "the boot scene is gone";
    for (const char* kept : {"SoundManager", "SocketManager", "SystemCallback", "IOSCallBack"})
        EXPECT_NE(FindObject(first, kept), nullptr) << kept << " came along from the boot";
    EXPECT_NE(FindObject(first, "Stage"), nullptr) << "the cube game is in place";

    const auto mid = ReadJson(dir / "mid.json");
    EXPECT_EQ(Ads(mid)["initialized"], true) << "the ad network is initialised";
    EXPECT_EQ(Ads(mid)["rewarded"], "loading") << "requested once the network was ready";
    EXPECT_EQ(Ads(mid)["interstitial"], "loading")
        << "the interstitial is requested once the network is ready";

    const auto end = ReadJson(dir / "end.json");
    EXPECT_EQ(end["scene"], "Plozar") << "the run ends in the cube game";
    EXPECT_EQ(Ads(end)["rewarded"], "loaded") << "the rewarded video has loaded by the end";
    EXPECT_EQ(Ads(end)["banner"], "showing") << "the banner shows by the end";
    EXPECT_EQ(Problems(end), 0) << end["log"].dump(1);
    EXPECT_EQ(EventNames(dir / "data" / "analytics.jsonl"), (std::vector<std::string>{"login"}))
        << "one login for the run";
}

// A call by name in a script reaches the callbacks the boot left in place, as the phone's native
// part would: the video's end is heard by a component listening for "ViewAd" in the scene the
// script loaded, the tablet answer logs its text as received, and a call to no such object is one
// warning line.
TEST(BootScenario, NativeCallsFromAScriptReachTheCallbacks) {
    const auto dir = FreshFolder("boot-native");
    WriteText(dir / "s.txt",
              "load Demo\nframes 1\n"
              "native IOSCallBack ShowRwardVideoCallback true\n"
              "native IOSCallBack ShowVideoCallback FALSE\n"
              "native SystemCallback IsPad \" True \"\n"
              "native Nobody IsPad true\n"
              "frames 1\n");
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto end = ReadJson(dir / "end.json");
    EXPECT_EQ(end["scene"], "Demo") << "the script's load is not overtaken by the boot's";
    const nlohmann::json* listener = FindObject(end, "AdOutcomes");
    ASSERT_NE(listener, nullptr) << "the demo's ad outcome listener is in the scene";
    EXPECT_EQ((*listener)["state"]["AdOutcomeListener"]["ViewAd"], nlohmann::json::array({true}))
        << "the rewarded video's end is heard as ViewAd true";
    EXPECT_EQ((*listener)["state"]["AdOutcomeListener"]["EnergyRecovery"],
              nlohmann::json::array({false}))
        << "the video answer FALSE is heard as EnergyRecovery false";
    EXPECT_EQ(LogCount(end, "SystemCallback: True "), 1)
        << "the tablet answer is logged as received, spaces kept";
    EXPECT_EQ(LogCount(end, "Call by name IsPad: no active object named 'Nobody'"), 1)
        << "the call to no such object is one warning";
    EXPECT_EQ(Problems(end), 1) << end["log"].dump(1);
}
