/*
 * Runs the simulated ad network in a headless world and checks the states, events, screen objects
 * and pointer handling of its banners, interstitials and rewarded videos. A test adjusts the
 * settings, builds the network through Network(), creates an ad, attaches Watch to it and moves
 * the virtual clock with RunSeconds or RunFrames. States and the full-screen card can be read
 * straight after a call, but events are read only after frames have run. They arrive on the
 * network's own delivery thread, so they are collected in a list guarded by a mutex. The order of
 * Loaded, Watch and Clear decides which events a check sees.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScriptPointer.h"
#include "platform/desktop/AdScreen.h"
#include "platform/desktop/SimulatedAd.h"
#include "platform/desktop/SimulatedAdNetwork.h"
#include "support/FrameDriver.h"

using platform::AdKind;
using platform::AdState;
using platform::SimulatedAdNetwork;
using testing_support::RunFrames;
using testing_support::RunSeconds;

namespace {

// The events an advertisement raised, in order, with the thread each came on.
class Events {
public:
    // Called on whichever thread raises the event, so the id taken here is the raiser's. Both
    // lists grow under one lock, which keeps entry i of the names and entry i of the threads about
    // the same event.
    void Add(std::string name) {
        std::lock_guard lock(_mutex);
        _names.push_back(std::move(name));
        _threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so the caller can compare it while further events
    // arrive.
    std::vector<std::string> names() const {
        std::lock_guard lock(_mutex);
        return _names;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(_mutex);
        return _threads;
    }
    // Forgets what was recorded but detaches nothing: ads already watched go on adding to the same
    // list.
    void Clear() {
        std::lock_guard lock(_mutex);
        _names.clear();
        _threads.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _names;
    std::vector<std::thread::id> _threads;
};

// The handlers hold the list by reference, so it must still exist whenever the ad raises an event.
// There is one overload for each ad type because their sets of events differ. A failure is stored
// with its message, so a test can check the reason as well as the event.
void Watch(platform::BannerView& ad, Events& e) {
    ad.OnAdLoaded += [&e] { e.Add("loaded"); };
    ad.OnAdFailedToLoad += [&e](const platform::AdError& err) { e.Add("failed: " + err.message); };
    ad.OnAdOpening += [&e] { e.Add("opening"); };
    ad.OnAdClosed += [&e] { e.Add("closed"); };
    ad.OnAdLeavingApplication += [&e] { e.Add("leaving"); };
}
void Watch(platform::InterstitialAd& ad, Events& e) {
    ad.OnAdLoaded += [&e] { e.Add("loaded"); };
    ad.OnAdFailedToLoad += [&e](const platform::AdError& err) { e.Add("failed: " + err.message); };
    ad.OnAdOpening += [&e] { e.Add("opening"); };
    ad.OnAdClosed += [&e] { e.Add("closed"); };
    ad.OnAdLeavingApplication += [&e] { e.Add("leaving"); };
}
// Unlike the other two, this type has events for a failed show and for the reward, and none for
// leaving is watched. The amount is cut to a whole number to keep the text simple: 3.0 coins are
// recorded as "reward coins 3".
void Watch(platform::RewardedAd& ad, Events& e) {
    ad.OnAdLoaded += [&e] { e.Add("loaded"); };
    ad.OnAdFailedToLoad += [&e](const platform::AdError& err) { e.Add("failed: " + err.message); };
    ad.OnAdOpening += [&e] { e.Add("opening"); };
    ad.OnAdFailedToShow +=
        [&e](const platform::AdError& err) { e.Add("failed to show: " + err.message); };
    ad.OnUserEarnedReward += [&e](const platform::Reward& r) {
        e.Add("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    };
    ad.OnAdClosed += [&e] { e.Add("closed"); };
}

// A headless world with the network on its virtual clock: initialisation 0.5 s, loads 1 s, close
// button after 5 s.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // The delays are set here so the times in the tests do not depend on the shipped settings. The
    // screen is 540 by 960, which makes {270, 480} its centre in the pointer checks below.
    SimulatedAdNetworkTest() {
        engine::Log::SetEcho(false);
        engine::Input::Install(world).SetScreenSize({540, 960});
        settings.initDelay = 0.5;
        settings.loadDelay = 1.0;
        settings.closeDelay = 5.0;
    }
    // Built on the first call, so a test can change the settings beforehand; later calls return
    // the same network.
    SimulatedAdNetwork& Network() {
        if (!network) network = std::make_unique<SimulatedAdNetwork>(world, settings);
        return *network;
    }
    engine::SceneObject* At(const char* path) { return world.FindByPath(path); }
    // A missing object and an inactive one both give false, so a check with this says only that
    // nothing is seen at the path. A hidden parent counts as well, since the state in the
    // hierarchy is asked.
    bool Active(const char* path) {
        const engine::SceneObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    // Runs the clock 0.05 s past the load delay and returns the ad without checking that it was
    // filled. Callers attach Watch afterwards, so the "loaded" event is already past and their
    // lists begin with the show.
    template <class Ad>
    std::shared_ptr<Ad> Loaded(std::shared_ptr<Ad> ad) {
        ad->LoadAd({});
        RunSeconds(world, settings.loadDelay + 0.05);
        return ad;
    }

    // Declared before the network, so it is destroyed after it: the network is built on this
    // world.
    engine::World world;
    platform::AdSimulationSettings settings;
    std::unique_ptr<SimulatedAdNetwork> network;
    Events events;
};

TEST_F(SimulatedAdNetworkTest, ItsEventsComeAfterTheirDelaysFromItsOwnThread) {
    auto& net = Network();
    // Both variables are written on the delivery thread and read here on the main one. The checks
    // count on a due callback having finished when RunSeconds returns.
    std::thread::id initThread;
    int inits = 0;
    net.Initialize([&] {
        ++inits;
        initThread = std::this_thread::get_id();
    });
    // The clock moves in frames, so the delay is tested from both sides with a margin: nothing at
    // 0.45 s, done at 0.55 s for a delay of 0.5 s. The load below is treated the same way, with
    // 0.95 s and 1.05 s around 1 s.
    RunSeconds(world, 0.45);
    EXPECT_EQ(inits, 0) << "not before the initialisation delay";
    EXPECT_FALSE(net.initialized()) << "not initialised before the delay";
    RunSeconds(world, 0.1);
    EXPECT_EQ(inits, 1) << "the completion comes once after the delay";
    EXPECT_TRUE(net.initialized()) << "initialised after the delay";
    EXPECT_EQ(initThread, net.deliveryThreadId())
        << "the completion comes on the network's delivery thread";
    EXPECT_NE(initThread, std::this_thread::get_id()) << "not on the main thread";

    auto ad = net.CreateInterstitialAd("unit");
    Watch(*ad, events);
    EXPECT_EQ(net.state(AdKind::Interstitial), AdState::Created) << "a new ad waits to be loaded";
    ad->LoadAd({});
    EXPECT_EQ(net.state(AdKind::Interstitial), AdState::Loading)
        << "a load in progress reads as loading";
    RunSeconds(world, 0.95);
    EXPECT_FALSE(ad->IsLoaded()) << "not loaded before the load delay";
    EXPECT_TRUE(events.names().empty()) << "no event before the load delay";
    RunSeconds(world, 0.1);
    EXPECT_TRUE(ad->IsLoaded()) << "loaded after the load delay";
    EXPECT_EQ(events.names(), (std::vector<std::string>{"loaded"}))
        << "one loaded event after the delay";
    EXPECT_EQ(events.threads().at(0), net.deliveryThreadId())
        << "the load event comes on the delivery thread";
}

// Each kind fills as its setting says; a tester's switch overrides it, and a chance is drawn from
// the seeded random source, so the same seed fills the same loads.
TEST_F(SimulatedAdNetworkTest, LoadsFillAlwaysNeverOrByAChanceFromTheSeed) {
    // Set before the network is built. The three kinds cover the three possibilities: sure to
    // fill, sure to fail, and a chance.
    settings.SetFill(AdKind::Banner, 1.0);
    settings.SetFill(AdKind::Interstitial, 0.0);
    settings.SetFill(AdKind::Rewarded, 0.5);
    auto& net = Network();

    auto banner =
        net.CreateBannerView("unit", platform::AdSize::Banner, platform::AdPosition::Bottom);
    auto inter = net.CreateInterstitialAd("unit");
    Watch(*inter, events);
    banner->LoadAd({});
    inter->LoadAd({});
    RunSeconds(world, 1.1);
    EXPECT_EQ(net.state(AdKind::Banner), AdState::Showing) << "a loaded banner shows at once";
    EXPECT_EQ(net.state(AdKind::Interstitial), AdState::Failed)
        << "a kind that never fills fails its load";
    EXPECT_EQ(events.names(), (std::vector<std::string>{"failed: No fill"}))
        << "a failed load tells why";

    // The switches act on the network while it runs, and the same two ads are loaded again. This
    // shows that an ad may be reloaded after a failed load, and a banner even while it is showing.
    net.SetFill(AdKind::Interstitial, true);
    net.SetFill(AdKind::Banner, false);
    inter->LoadAd({});
    banner->LoadAd({});
    RunSeconds(world, 1.1);
    EXPECT_TRUE(inter->IsLoaded()) << "filled after the switch";
    EXPECT_EQ(net.state(AdKind::Banner), AdState::Failed)
        << "the switched-off banner fails its load";

    auto empty = net.CreateInterstitialAd("");
    Watch(*empty, events);
    // The list still holds the "No fill" of the first round and the "loaded" of the second, both
    // from the other interstitial.
    events.Clear();
    // Interstitials were switched to fill above, so this failure can come only from the empty
    // unit: it is refused whatever the fill setting says.
    empty->LoadAd({});
    RunSeconds(world, 1.1);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"failed: Invalid ad unit id (empty)"}))
        << "an empty ad unit fails its load and says why";

    // Twenty loads at a chance of one half, twice from the same seed.
    std::vector<bool> runs[2];
    for (auto& run : runs) {
        // Seeding again puts the random source back to the same start, so both runs draw the same
        // numbers as long as the same draws are made in the same order. A further draw from this
        // source between the loads of one run alone would shift its results.
        engine::Random::Seed(77);
        for (int i = 0; i < 20; ++i) {
            auto rewarded = net.CreateRewardedAd("unit");
            rewarded->LoadAd({});
            RunSeconds(world, 1.05);
            run.push_back(rewarded->IsLoaded());
        }
    }
    EXPECT_EQ(runs[0], runs[1]) << "the same seed fills the same loads";
    // At one half, twenty equal results would come about once in 524,288 seeds (2 in 2^20). The
    // seed is fixed, so the outcome does not change from run to run.
    const auto filled = std::count(runs[0].begin(), runs[0].end(), true);
    EXPECT_GT(filled, 0) << "a chance of one half fills some";
    EXPECT_LT(filled, 20) << "and fails some";
}

// A shown interstitial covers the screen at once and takes the pointer from the game; its close
// button works only after the countdown; a click closes it as the player would.
TEST_F(SimulatedAdNetworkTest, AnInterstitialStaysUntilItsCloseButtonIsClicked) {
    auto& net = Network();
    auto ad = Loaded(net.CreateInterstitialAd("unit"));
    Watch(*ad, events);
    EXPECT_FALSE(Active("AdCanvas/FullScreenAd")) << "no card before the show";
    // The card must be there before any frame has run, so the game never gets a frame with the ad
    // showing and the screen uncovered. The "opening" event is looked for only after the next
    // frame.
    ad->Show();
    EXPECT_TRUE(Active("AdCanvas/FullScreenAd")) << "the card is up as soon as it is shown";
    EXPECT_EQ(net.state(AdKind::Interstitial), AdState::Showing)
        << "a shown interstitial reads as showing";
    RunFrames(world, 1);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"opening"}))
        << "the show raises opening once";

    auto& input = world.Service<engine::Input>();
    // The centre of the screen lies on the card but away from its close button. Press and release
    // go into separate frames and each is checked in its own, because GetMouseButtonDown and
    // GetMouseButtonUp report a change for one frame only.
    input.QueuePointerDown({270, 480});
    RunFrames(world, 1);
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "the game does not get the pointer under it";
    input.QueuePointerUp({270, 480});
    RunFrames(world, 1);
    EXPECT_FALSE(input.GetMouseButtonUp(0))
        << "the game does not get the pointer's release under it";
    EXPECT_TRUE(Active("AdCanvas/FullScreenAd"))
        << "a click beside the close button closes nothing";

    // ScriptClick returns an empty string when the click was made and otherwise the reason it was
    // not, so here a text is expected and later an empty one.
    const std::string early = engine::ScriptClick(world, "AdCanvas/FullScreenAd/CloseBtn");
    EXPECT_NE(early.find("not interactable"), std::string::npos)
        << "the close button waits for its countdown: " << early;
    // The frames already run since the show come on top of these 5 s, so the countdown of 5 s is
    // surely over.
    RunSeconds(world, 5.0);
    ASSERT_EQ(engine::ScriptClick(world, "AdCanvas/FullScreenAd/CloseBtn"), "")
        << "the close button works after its countdown";
    RunFrames(world, 2);
    EXPECT_FALSE(Active("AdCanvas/FullScreenAd")) << "the card goes when closed";
    EXPECT_EQ(net.state(AdKind::Interstitial), AdState::Closed)
        << "a closed interstitial reads as closed";
    EXPECT_EQ(events.names(), (std::vector<std::string>{"opening", "closed"}))
        << "opening then closed, once each";
    // The card is gone by now, so a release left over from the closing click could fall through to
    // the game, for instance onto a button that lay under the card.
    EXPECT_FALSE(input.GetMouseButtonUp(0)) << "the click that closed it is not the game's";
    EXPECT_FALSE(net.CloseShowing()) << "nothing is left to close";
}

TEST_F(SimulatedAdNetworkTest, ARewardedVideoGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    settings.rewardType = "coins";
    settings.rewardAmount = 3;
    // The close delay of 5 s is also the length that counts as watched. After 5.2 s the reward has
    // been earned and comes before "closed"; after 2.0 s it has not, and closing must cancel it.
    const struct {
        double watch;
        std::vector<std::string> expected;
    } cases[] = {
        {5.2, {"opening", "reward coins 3", "closed"}},
        {2.0, {"opening", "closed"}},
    };
    auto& net = Network();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watch);
        auto ad = Loaded(net.CreateRewardedAd("unit"));
        Watch(*ad, events);
        // Drops the events of the previous case, which went into the same list.
        events.Clear();
        ad->Show();
        ASSERT_NE(net.showing(), nullptr) << "the shown video is the one showing";
        EXPECT_EQ(net.showing()->kind(), AdKind::Rewarded) << "the showing ad is the rewarded kind";
        RunSeconds(world, c.watch);
        // Closing this way does not wait for the close button: in the second case it succeeds
        // after 2 s of a 5 s countdown.
        EXPECT_TRUE(net.CloseShowing()) << "the showing video can be closed";
        RunSeconds(world, 6.0);  // a reward left waiting would come by now
        EXPECT_EQ(events.names(), c.expected) << "the reward only for a video watched to its end";
        EXPECT_FALSE(Active("AdCanvas/FullScreenAd")) << "the card goes when the video closes";
    }
}

TEST_F(SimulatedAdNetworkTest, AFailingShowRaisesItsEventAndLeavesTheVideoLoaded) {
    auto& net = Network();
    auto ad = Loaded(net.CreateRewardedAd("unit"));
    Watch(*ad, events);
    // Switched on after the load, so it is the show alone that fails. The ad keeps its loaded
    // state, and the retry below needs no second LoadAd.
    net.SetFailShow(true);
    ad->Show();
    EXPECT_FALSE(Active("AdCanvas/FullScreenAd")) << "nothing covers the screen";
    RunFrames(world, 1);
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"failed to show: The rewarded video could not be shown"}))
        << "a failed show raises its event with why";
    EXPECT_TRUE(ad->IsLoaded()) << "the player may try again";
    EXPECT_FALSE(net.CloseShowing()) << "nothing shows to close after a failed show";
    net.SetFailShow(false);
    events.Clear();
    ad->Show();
    RunFrames(world, 1);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"opening"}))
        << "the retry shows and raises opening";
    EXPECT_TRUE(Active("AdCanvas/FullScreenAd")) << "the retry covers the screen";

    // The first video is still up while this one loads, so loading is allowed during a show and
    // only showing is exclusive. The failure switch is off by now, which leaves the other ad as
    // the only cause of the refusal.
    auto second = Loaded(net.CreateRewardedAd("unit"));
    Watch(*second, events);
    events.Clear();
    second->Show();
    RunFrames(world, 1);
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"failed to show: Another advertisement is showing"}))
        << "a second show while one shows fails and says why";
}

// The banner strip shows while a loaded banner is shown; a click opens its page over the game and
// closing the page closes the banner; a destroyed banner is gone and raises nothing more.
TEST_F(SimulatedAdNetworkTest, TheBannerShowsHidesOpensAndGoesWhenDestroyed) {
    auto& net = Network();
    auto banner =
        net.CreateBannerView("unit", platform::AdSize::Banner, platform::AdPosition::Bottom);
    Watch(*banner, events);
    // Show is never called before the first check of the strip: a banner appears by itself once
    // its load is done.
    banner->LoadAd({});
    EXPECT_FALSE(Active("AdCanvas/Banner")) << "not before it has loaded";
    RunSeconds(world, 1.1);
    EXPECT_TRUE(Active("AdCanvas/Banner")) << "a loaded banner shows its strip";
    // Hiding takes the strip away but keeps the ad, so the state falls back from showing to loaded
    // and Show brings the strip back at once, with no new load.
    banner->Hide();
    EXPECT_FALSE(Active("AdCanvas/Banner")) << "a hidden banner's strip goes";
    EXPECT_EQ(net.state(AdKind::Banner), AdState::Loaded) << "a hidden banner stays loaded";
    banner->Show();
    EXPECT_TRUE(Active("AdCanvas/Banner")) << "a banner shown again brings its strip back";

    ASSERT_EQ(engine::ScriptClick(world, "AdCanvas/Banner"), "") << "the banner takes a click";
    RunFrames(world, 3);
    EXPECT_TRUE(Active("AdCanvas/FullScreenAd")) << "the banner's page";
    EXPECT_EQ(net.state(AdKind::Banner), AdState::Showing)
        << "a banner with its page open reads as showing";
    // The action button raises "leaving" but does not close the page, so the close button is still
    // there for the next click.
    ASSERT_EQ(engine::ScriptClick(world, "AdCanvas/FullScreenAd/Card/ActionBtn"), "")
        << "the page's action button takes a click";
    RunFrames(world, 3);
    // Only a few frames have passed since the page opened, far less than the 5 s close delay. The
    // countdown therefore does not apply to a banner's page.
    ASSERT_EQ(engine::ScriptClick(world, "AdCanvas/FullScreenAd/CloseBtn"), "")
        << "a banner's page closes at once";
    RunFrames(world, 3);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}))
        << "loaded, opening, leaving and closed, once each";

    // state() is asked by kind and not by ad, so from here on it tells about this newer banner and
    // no longer about the first one.
    auto next =
        net.CreateBannerView("unit", platform::AdSize::Banner, platform::AdPosition::Bottom);
    Watch(*next, events);
    events.Clear();
    next->LoadAd({});
    // The banner is destroyed halfway through its load of 1 s. The clock then runs on to 1.5 s,
    // well past the moment when the load would have reported, so a result still waiting would show
    // in the list.
    RunSeconds(world, 0.5);
    next->Destroy();
    RunSeconds(world, 1.0);
    EXPECT_TRUE(events.names().empty()) << "a destroyed banner's load never reports";
    EXPECT_FALSE(Active("AdCanvas/Banner")) << "a destroyed banner shows no strip";
    EXPECT_EQ(net.state(AdKind::Banner), AdState::Destroyed)
        << "a destroyed banner reads as destroyed";
}

// The dump names each kind's state; the screen and its state survive a scene load.
TEST_F(SimulatedAdNetworkTest, TheDumpShowsEachKindsState) {
    world.RegisterScene("Other", [](engine::World& w) { w.CreateObject("Thing"); });
    auto& net = Network();
    // Finds the canvas afresh on each call instead of keeping a pointer to it. The result is used
    // without a null check, so the network must have been built before the first call.
    const auto dump = [&] {
        nlohmann::ordered_json state;
        world.FindByPath("AdCanvas")->GetComponent<platform::AdScreen>()->Describe(state);
        return state;
    };
    EXPECT_EQ(dump()["interstitial"], "not created") << "an ad never made reads as not created";
    EXPECT_EQ(dump()["showing"], nullptr) << "nothing showing at first";
    settings.SetFill(AdKind::Rewarded, 0.0);
    net.SetFill(AdKind::Rewarded, false);
    auto inter = net.CreateInterstitialAd("unit");
    auto rewarded = net.CreateRewardedAd("unit");
    inter->LoadAd({});
    rewarded->LoadAd({});
    EXPECT_EQ(dump()["interstitial"], "loading") << "a load in progress reads as loading";
    // Both loads are still pending when the scene changes, so their results afterwards prove that
    // neither the ads nor their timers belong to the scene that was left.
    ASSERT_TRUE(world.LoadSceneNow("Other")) << "the other scene loads";
    RunSeconds(world, 1.1);
    EXPECT_EQ(dump()["interstitial"], "loaded") << "the load finished across the scene load";
    EXPECT_EQ(dump()["rewarded"], "failed") << "a kind that never fills reads as failed";
    // No frame runs between the show and the dumps below: the state, the showing ad and the card
    // must all have changed by the time Show returns.
    inter->Show();
    EXPECT_EQ(dump()["interstitial"], "showing") << "a shown interstitial reads as showing";
    EXPECT_EQ(dump()["showing"], "interstitial") << "the showing ad is the interstitial";
    EXPECT_EQ(dump()["card"], "interstitial") << "the card up is the interstitial's";
    EXPECT_EQ(dump()["banner"], "not created") << "a banner never made reads as not created";
}

}  // namespace
