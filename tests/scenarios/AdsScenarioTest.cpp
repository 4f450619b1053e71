/*
 * Runs the game headless as a separate process and checks how its advertisements behave through
 * the files it leaves behind. Each scenario writes a command script into a fresh folder, runs the
 * program to its end, then reads the JSON dumps and the analytics log. A dump is a snapshot, so a
 * state that a later command changes has to be dumped by the script before that command. Log
 * counts cover the run up to the dump, which lets one number prove both that something happened
 * and that it did not happen twice.
 */
#include <gtest/gtest.h>

#include "DumpReading.h"
#include "ProcessRunner.h"

using namespace scenario;

namespace {

// A dump without the object reads as sound off rather than failing. When the object is there, its
// AudioSource state must hold a boolean "enabled", as get<bool>() throws on a value of another
// type.
bool SoundOn(const nlohmann::json& dump) {
    const nlohmann::json* o = FindObject(dump, "SoundManager");
    return o && (*o)["state"]["AudioSource"]["enabled"].get<bool>();
}

}  // namespace

// The rewarded video loads after the start-up's initialisation, shows over the cube game with the
// sound off, and the script closes it as the player would: the wrapper hears the close, gives the
// sound back, logs the analytics event and loads the next video.
TEST(AdsScenario, ARewardedVideoShowsAndTheScriptClosesIt) {
    const auto dir = FreshFolder("ads-rewarded");
    // The first dump must come before the show, and the second between show and close, because
    // each command moves the rewarded video on to another state: loaded, showing, then loading
    // again.
    WriteText(dir / "s.txt", "wait 2\ndump " + (dir / "loaded.json").string() +
                                 "\nad show rewarded\nframes 2\ndump " +
                                 (dir / "showing.json").string() + "\nad close\nframes 2\n");
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}));
    // A fatal check, since the dumps read below are only worth judging after a complete run.
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto loaded = ReadJson(dir / "loaded.json");
    EXPECT_EQ(Ads(loaded)["initialized"], true) << "the ad network is initialised after start-up";
    EXPECT_EQ(Ads(loaded)["rewarded"], "loaded") << "the rewarded video has loaded";
    EXPECT_EQ(Ads(loaded)["interstitial"], "loaded") << "the interstitial has loaded";
    EXPECT_EQ(Ads(loaded)["banner"], "showing") << "the banner shows";
    EXPECT_TRUE(Active(loaded, "AdCanvas/Banner")) << "the banner's object is shown";
    EXPECT_EQ(LogCount(loaded, "HandleRewardedAdLoaded event received"), 1)
        << "one rewarded load is heard";

    const auto showing = ReadJson(dir / "showing.json");
    EXPECT_EQ(Ads(showing)["rewarded"], "showing") << "the rewarded video shows";
    EXPECT_EQ(Ads(showing)["card"], "rewarded") << "the card shown is the rewarded one";
    EXPECT_TRUE(Active(showing, "AdCanvas/FullScreenAd")) << "the card covers the game";
    EXPECT_FALSE(SoundOn(showing)) << "the game is silent under the video";
    EXPECT_EQ(LogCount(showing, "HandleRewardedAdOpening event received"), 1)
        << "the opening is heard once";

    // Only two frames pass after the close, so the next video is still loading here; a longer wait
    // at the script's end would turn this state into loaded.
    const auto end = ReadJson(dir / "end.json");
    EXPECT_EQ(end["scene"], "Plozar") << "the closed video leaves the cube game";
    EXPECT_FALSE(Active(end, "AdCanvas/FullScreenAd")) << "the card is put away after the close";
    EXPECT_EQ(Ads(end)["rewarded"], "loading") << "the next video is on its way";
    EXPECT_TRUE(SoundOn(end)) << "the close gives the sound back";
    EXPECT_EQ(LogCount(end, "HandleRewardedAdClosed event received"), 1)
        << "the close is heard once";
    EXPECT_EQ(LogCount(end, "HandleRewardedAdRewarded event received for 1 coins"), 0)
        << "closed before its end, the video granted nothing";
    EXPECT_EQ(Problems(end), 0) << end["log"].dump(1);
    // The whole list is compared, so an extra, missing or reordered event fails the test.
    EXPECT_EQ(EventNames(dir / "data" / "analytics.jsonl"),
              (std::vector<std::string>{"login", "激励视频完成"}))
        << "the login and the finished video are counted";
}

// Without fill the rewarded kind reports failed and shows nothing; a close with nothing showing
// stops the run with exit code 3.
TEST(AdsScenario, WithoutFillTheRewardedVideoFailsAndNothingShows) {
    const auto dir = FreshFolder("ads-nofill");
    // Fill is switched off before the wait, so that the load finishing during it finds none. The
    // dump stands before the close because that close ends the run.
    WriteText(dir / "s.txt", "ad fill rewarded off\nwait 2\nad show rewarded\nframes 2\ndump " +
                                 (dir / "failed.json").string() + "\nad close\nframes 1\n");
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}));
    // Not a fatal check: the dump was written before the run stopped and can still be read.
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("no full-screen advertisement is showing"), std::string::npos)
        << r.output;

    const auto failed = ReadJson(dir / "failed.json");
    EXPECT_EQ(Ads(failed)["rewarded"], "failed") << "without fill the rewarded kind fails";
    EXPECT_EQ(Ads(failed)["interstitial"], "loaded") << "the other kinds fill as before";
    EXPECT_EQ(Ads(failed)["showing"], nullptr) << "nothing is showing";
    EXPECT_FALSE(Active(failed, "AdCanvas/FullScreenAd")) << "no card covers the game";
    EXPECT_EQ(LogCount(failed, "HandleRewardedAdFailedToLoad event received with message: No fill"),
              1)
        << "the failed load is heard once";
    EXPECT_EQ(LogCount(failed, "Rewarded ad is not ready yet"), 1)
        << "the show without a video is refused once";
    EXPECT_TRUE(SoundOn(failed)) << "the sound stays on when nothing shows";
    EXPECT_EQ(EventNames(dir / "data" / "analytics.jsonl"), (std::vector<std::string>{"login"}))
        << "only the login is counted";
}

// A watched video grants its reward; a show that fails gives the sound back and posts nothing;
// an interstitial's close is counted by analytics. The data folder's settings shorten the wait.
TEST(AdsScenario, RewardFailedShowAndInterstitialWithTheDataFoldersSettings) {
    const auto dir = FreshFolder("ads-paths");
    std::filesystem::create_directories(dir / "data");
    // The waits in the script follow these values: 1.2 outlasts the closeDelay of 1.0, so the
    // reward is earned, and the wait of 1 after the close outlasts the loadDelay of 0.5, so the
    // second show has a loaded video to fail with instead of being refused as not ready.
    WriteText(dir / "data" / "AdNetwork.json", R"({"closeDelay": 1.0, "loadDelay": 0.5})");
    WriteText(dir / "s.txt",
              "wait 1.5\n"
              "ad show rewarded\nwait 1.2\nad close\nframes 2\n"       // watched to its end
              "wait 1\nad fail-show on\nad show rewarded\nframes 2\n"  // fails to show
              "ad show interstitial\nframes 2\nad close\nframes 2\n");
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}));
    // A close with nothing showing would end the run with code 3, so 0 also proves that both
    // closes found an advertisement.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto end = ReadJson(dir / "end.json");
    EXPECT_EQ(LogCount(end, "HandleRewardedAdRewarded event received for 1 coins"), 1)
        << "the watched video grants its reward once";
    EXPECT_EQ(LogCount(end, "HandleRewardedAdClosed event received"), 1)
        << "the watched video's close is heard once";
    EXPECT_EQ(LogCount(end,
                       "HandleRewardedAdFailedToShow event received with message: "
                       "The rewarded video could not be shown"),
              1)
        << "the failed show is heard once";
    EXPECT_EQ(LogCount(end, "Interstitial HandleInterstitialClosed event received"), 1)
        << "the interstitial's close is heard once";
    EXPECT_EQ(Ads(end)["failShow"], true) << "the script's fail-show switch is still on";
    EXPECT_TRUE(SoundOn(end)) << "the failed show gave the sound back";
    EXPECT_EQ(Problems(end), 0) << end["log"].dump(1);
    // The rewarded video was shown twice but appears once, as the failed show adds no event.
    EXPECT_EQ(EventNames(dir / "data" / "analytics.jsonl"),
              (std::vector<std::string>{"login", "激励视频完成", "插屏完成"}))
        << "the login, the finished video and the interstitial are counted";
}
