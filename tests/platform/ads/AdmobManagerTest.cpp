/*
 * Drives the process-wide ad wrapper through a scripted network and checks what it requests,
 * shows, logs and reports. A test raises an event on a fake ad object, which merely queues work;
 * draining the queue then runs the handler, as a frame would. Network calls, log lines, bus
 * messages and analytics land in one trace, so their order can be compared as a single list. Since
 * the wrapper and its ad unit ids outlive a test, the fixture attaches a new network, clears the
 * ids before each test and detaches afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "FakeAdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"
#include "services/common/CommonConfigs.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"
#include "services/sound/SoundManager.h"

using platform::AdmobAdType;
using platform::AdmobManager;
using platform::AdsManager;
using platform_test::FakeAdNetwork;
using platform_test::Trace;
using platform_test::TraceAnalytics;
using services::CommonConfigs;

namespace {

// The process's wrapper attached to a fresh scripted network, a queue the test drains as the
// frame would, analytics and the event bus writing into the same trace, and the game's sound
// service with its audio source.
class AdmobManagerTest : public ::testing::Test {
protected:
    // Builds the surroundings the handlers reach into: a sound service with an audio source, the
    // analytics and the bus. What is installed for the whole process here is taken back in the
    // destructor.
    AdmobManagerTest() {
        engine::Log::SetEcho(false);
        engine::Audio::Install(world);
        auto& soundObject = world.CreateObject("SoundManager");
        source = &soundObject.AddComponent<engine::AudioSource>();
        soundObject.AddComponent<services::SoundManager>();
        ads().Attach(network, queue);
        // The wrapper is shared by the tests of this process and one of them changes its platform,
        // so the platform is set again here for each test.
        ads().runtimePlatform = platform::RuntimePlatform::Android;
        // The ids are static and would carry over from an earlier test. Starting from cleared ids
        // means a later match with the configuration shows that the wrapper filled them in.
        AdmobManager::bannerId.clear();
        AdmobManager::interstitialId.clear();
        AdmobManager::rewardAdId.clear();
        // Installing returns the analytics that were active before; they are kept so that the
        // destructor can put them back.
        previousAnalytics = platform::Analytics::Install(analytics);
        Notification::NotificationCenter::Default().Register(
            services::NotificationKey::ViewRewardAd, this,
            [this](const Notification::NotificationMessage& m) {
                // The typed read gives a null pointer when the payload is of another type. That
                // case is traced as a question mark, so a wrong payload fails the comparison
                // instead of crashing the test.
                const bool* value = m.As<bool>();
                trace.Add(std::string("bus ViewAd ") + (value ? (*value ? "true" : "false") : "?"));
            });
        Notification::NotificationCenter::Default().Register(
            services::NotificationKey::ViewRewardAdFailed, this,
            [this](const Notification::NotificationMessage& m) {
                const std::string* why = m.As<std::string>();
                trace.Add("bus ViewAdFailed " + (why ? *why : std::string("?")));
            });
    }
    ~AdmobManagerTest() override {
        // Both bus handlers capture this fixture, so they must be gone before it is destroyed; a
        // message sent later would otherwise run them on a dead object.
        Notification::NotificationCenter::Default().RemoveRegister(
            services::NotificationKey::ViewRewardAd, this);
        Notification::NotificationCenter::Default().RemoveRegister(
            services::NotificationKey::ViewRewardAdFailed, this);
        platform::Analytics::Install(previousAnalytics);
        // Detaching makes the wrapper let go of this test's network and queue. The fake network
        // writes into the fixture's trace, which ends with the fixture.
        ads().Attach(nullptr, nullptr);
    }

    static AdmobManager& ads() { return AdmobManager::instance(); }

    // Init, the network's completion, and the frame's hand-over.
    void Initialise() {
        // Initialisation takes two steps. The network's completion callback just queues a
        // hand-over, and the drain runs it, which creates and loads the three kinds. After this
        // the newest entry of each of the network's lists is the object the wrapper holds.
        AdsManager::Init();
        ASSERT_TRUE(network->onInitialized) << "the wrapper started the network";
        network->onInitialized();
        queue->Drain();
    }
    // Everything loaded, and the trace emptied for what the test does next.
    void InitialiseAndLoad() {
        Initialise();
        // The flags make the fakes answer as loaded when a show asks them, while the events tell
        // the wrapper's handlers. The banner has no flag here because its loaded handler shows it
        // straight away; that show is among the entries the final clear removes.
        network->interstitials.back()->loaded = true;
        network->rewardeds.back()->loaded = true;
        network->banners.back()->OnAdLoaded.Invoke();
        network->interstitials.back()->OnAdLoaded.Invoke();
        network->rewardeds.back()->OnAdLoaded.Invoke();
        queue->Drain();
        trace.Clear();
    }
    // Counts the log lines that equal the text in full, so a line with a prefix or a different
    // message is not counted. Each comparison adds 0 or 1.
    std::size_t LogCount(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : trace.log().lines())
            n += l.text == line;
        return n;
    }

    engine::World world;
    engine::AudioSource* source = nullptr;
    // The trace is declared ahead of the network and the analytics because both are constructed
    // from it. Members are destroyed in reverse order, so the trace also outlives the fixture's
    // hold on them.
    Trace trace;
    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>(trace);
    std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
    std::shared_ptr<TraceAnalytics> analytics = std::make_shared<TraceAnalytics>(trace);
    std::shared_ptr<platform::Analytics> previousAnalytics;
};

TEST_F(AdmobManagerTest, InitialisationRequestsInterstitialBannerRewardedOnlyOnceItCompletes) {
    AdsManager::Init();
    EXPECT_EQ(trace.Calls(), (std::vector<std::string>{"initialize"}))
        << "nothing is requested before the network says it is ready";
    network->onInitialized();
    // The list still has its single "initialize" entry here, which shows that the callback itself
    // requested nothing. The drain below then reports one item run, and that item adds the six
    // create and load entries.
    EXPECT_EQ(trace.Calls().size(), 1u) << "the completion is handed to the main thread first";
    EXPECT_EQ(queue->Drain(), 1u) << "the completion is one queued hand-over";
    const std::vector<std::string> expected = {
        "initialize",        "create interstitial " + CommonConfigs::Admob_Android_Interstitial(),
        "load interstitial", "create banner " + CommonConfigs::Admob_Android_Banner(),
        "load banner",       "create rewarded " + CommonConfigs::Admob_Android_RewardViedio(),
        "load rewarded"};
    EXPECT_EQ(trace.Calls(), expected) << "once ready, each kind is created and loaded in turn";
    EXPECT_EQ(AdmobManager::interstitialId, CommonConfigs::Admob_Android_Interstitial())
        << "the interstitial unit from the configuration";
    EXPECT_EQ(AdmobManager::bannerId, CommonConfigs::Admob_Android_Banner())
        << "the banner unit from the configuration";
    EXPECT_EQ(AdmobManager::rewardAdId, CommonConfigs::Admob_Android_RewardViedio())
        << "the rewarded unit from the configuration";
    // Guards the three comparisons above: with an unread configuration both sides could be empty
    // and would still match.
    EXPECT_FALSE(CommonConfigs::Admob_Android_Banner().empty())
        << "the ad units come from the shipped configuration";

    // Every kind is loaded with the request template, and has its handlers attached.
    const auto& request = network->banners.back()->requests.at(0);
    EXPECT_EQ(request.testDevices, (std::vector<std::string>{"SIMULATOR"}))
        << "the request names the test device";
    EXPECT_EQ(request.keywords, (std::vector<std::string>{"game"})) << "the request's keywords";
    EXPECT_EQ(request.gender, platform::AdRequest::kGenderMale) << "the request's gender";
    EXPECT_EQ(request.birthday, (platform::AdRequest::Date{1985, 1, 1}))
        << "the request's birthday";
    EXPECT_TRUE(request.tagForChildDirectedTreatment)
        << "the request is tagged as aimed at children";
    EXPECT_EQ(request.extras,
              (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}))
        << "the request's extras";
    EXPECT_EQ(network->interstitials.back()->requests.at(0).keywords, request.keywords)
        << "the interstitial is loaded with the same template";
    EXPECT_EQ(network->rewardeds.back()->requests.at(0).extras, request.extras)
        << "the rewarded video is loaded with the same template";
    // Each event has exactly one handler: a sum would hide a handler attached twice beside a
    // missing one.
    const auto& banner = *network->banners.back();
    const auto& interstitial = *network->interstitials.back();
    const auto& rewarded = *network->rewardeds.back();
    // Sixteen rows: five events for the banner, five for the interstitial and six for the rewarded
    // video. The event's name travels with its count, so a failure says which handler is missing
    // or doubled.
    const struct {
        const char* event;
        std::size_t handlers;
    } attached[] = {
        {"banner OnAdLoaded", banner.OnAdLoaded.handlerCount()},
        {"banner OnAdFailedToLoad", banner.OnAdFailedToLoad.handlerCount()},
        {"banner OnAdOpening", banner.OnAdOpening.handlerCount()},
        {"banner OnAdClosed", banner.OnAdClosed.handlerCount()},
        {"banner OnAdLeavingApplication", banner.OnAdLeavingApplication.handlerCount()},
        {"interstitial OnAdLoaded", interstitial.OnAdLoaded.handlerCount()},
        {"interstitial OnAdFailedToLoad", interstitial.OnAdFailedToLoad.handlerCount()},
        {"interstitial OnAdOpening", interstitial.OnAdOpening.handlerCount()},
        {"interstitial OnAdClosed", interstitial.OnAdClosed.handlerCount()},
        {"interstitial OnAdLeavingApplication", interstitial.OnAdLeavingApplication.handlerCount()},
        {"rewarded OnAdLoaded", rewarded.OnAdLoaded.handlerCount()},
        {"rewarded OnAdFailedToLoad", rewarded.OnAdFailedToLoad.handlerCount()},
        {"rewarded OnAdOpening", rewarded.OnAdOpening.handlerCount()},
        {"rewarded OnAdFailedToShow", rewarded.OnAdFailedToShow.handlerCount()},
        {"rewarded OnUserEarnedReward", rewarded.OnUserEarnedReward.handlerCount()},
        {"rewarded OnAdClosed", rewarded.OnAdClosed.handlerCount()},
    };
    for (const auto& a : attached)
        EXPECT_EQ(a.handlers, 1u) << a.event << " has its one handler";
}

TEST_F(AdmobManagerTest, ShowsBeforeInitialisationLogTheirNotReadyLineAndChangeNothing) {
    // Each row pairs a show with the line it must log. The two interstitial entry points share one
    // line, since both end at the same kind of ad.
    const struct {
        const char* what;
        void (*show)();
        const char* line;
    } cases[] = {
        {"PlayInterstitial", AdsManager::PlayInterstitial, AdmobManager::kInterstitialNotReady},
        {"PlayFullVideoAd", AdsManager::PlayFullVideoAd, AdmobManager::kInterstitialNotReady},
        {"PlayRewardVideoAd", AdsManager::PlayRewardVideoAd, AdmobManager::kRewardedNotReady},
        {"PlayBanner", AdsManager::PlayBanner, AdmobManager::kBannerNotReady},
    };
    // The completion callback is left uncalled, so the network has started but the wrapper holds
    // no ad objects. Clearing the trace removes the "initialize" entry, and the list must then
    // still be empty after the four shows.
    AdsManager::Init();  // started, not completed
    trace.Clear();
    for (const auto& c : cases) {
        // A new capture for each row keeps the earlier rows' lines out, so index 0 is the line of
        // this show. The queue is drained inside its lifetime to catch a line that a queued step
        // would add.
        engine::Log::Capture capture;
        c.show();
        queue->Drain();
        ASSERT_EQ(capture.lines().size(), 1u) << c.what << ": one line before initialisation";
        EXPECT_EQ(capture.lines()[0].text, c.line) << c.what << ": the kind's not-ready line";
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info)
            << c.what << ": not ready is news, not a fault";
    }
    EXPECT_TRUE(trace.Calls().empty()) << "no show and no request reached the network";
    EXPECT_FALSE(ads().bannerView || ads().interstitial || ads().rewardedAd)
        << "no ad object is made before initialisation completes";
}

TEST_F(AdmobManagerTest, TwoBannerRequestsLeaveExactlyOneBannerView) {
    // Called directly, without initialisation: a request makes its banner whether or not the
    // network has reported ready. The network's list keeps destroyed banners too, which is why it
    // holds two while one lives.
    ads().RequestBanner();
    ads().RequestBanner();
    ASSERT_EQ(network->banners.size(), 2u) << "each request makes a banner view";
    EXPECT_TRUE(network->banners[0]->destroyed) << "the second request destroys the first banner";
    EXPECT_EQ(network->LiveBanners(), 1u) << "only one banner view lives";
    EXPECT_EQ(ads().bannerView, network->banners[1]) << "the wrapper keeps the newest banner view";
    EXPECT_EQ(trace.Calls(),
              (std::vector<std::string>{"create banner " + CommonConfigs::Admob_Android_Banner(),
                                        "load banner", "destroy banner",
                                        "create banner " + CommonConfigs::Admob_Android_Banner(),
                                        "load banner"}))
        << "the old banner view is destroyed before the new one is made";
}

TEST_F(AdmobManagerTest, AnInterstitialCloseRequestsTheNextThenLogsThenTellsAnalyticsOncePerClose) {
    InitialiseAndLoad();
    AdsManager::PlayInterstitial();
    EXPECT_EQ(trace.Calls(), (std::vector<std::string>{"show interstitial"}))
        << "a loaded interstitial is shown";
    trace.Clear();
    for (int close = 1; close <= 2; ++close) {
        // The pointer is taken before the event because the close puts a new interstitial at the
        // end of the list. In the second round it is that new one which is closed, so the test
        // also shows that a replacement gets its handlers.
        auto shown = network->interstitials.back();
        const std::size_t before = trace.Calls().size();
        shown->OnAdClosed.Invoke();
        EXPECT_EQ(trace.Calls().size(), before) << "nothing happens before the hand-over";
        queue->Drain();
        EXPECT_TRUE(shown->destroyed) << "a closed interstitial is destroyed, close " << close;
    }
    // The order of one close. The next interstitial is requested ahead of the log line and the
    // analytics event, the reverse of the rewarded video, which reports first and requests last.
    const std::vector<std::string> one = {
        "destroy interstitial",
        "create interstitial " + CommonConfigs::Admob_Android_Interstitial(), "load interstitial",
        "log: Interstitial HandleInterstitialClosed event received", "analytics 插屏完成"};
    std::vector<std::string> both = one;
    // Two closes must give this five-step list twice, ten entries in all. A handler attached
    // twice, or a step lost in the second round, would change the length.
    both.insert(both.end(), one.begin(), one.end());
    EXPECT_EQ(trace.Merged(), both)
        << "each close destroys, requests the next, logs, then tells analytics";
    EXPECT_EQ(analytics->threads.size(), 2u) << "one analytics event per close";
}

TEST_F(AdmobManagerTest, ARewardedCloseSaysViewAdTrueOnceWithOrWithoutTheEarnedReward) {
    // Each round ends by attaching again, which makes the wrapper forget its objects, so the
    // second round can initialise from the start. Without the reward six entries are expected,
    // with it seven: the one difference is the reward's log line, and the bus message is the same.
    for (const bool earned : {false, true}) {
        SCOPED_TRACE(earned ? "reward earned" : "closed early");
        InitialiseAndLoad();
        AdsManager::PlayRewardVideoAd();
        auto shown = network->rewardeds.back();
        // Raised before the close and drained together with it, so the reward's line must come
        // first. The amount 2.5 appears in the log as "2.5 coins".
        if (earned) shown->OnUserEarnedReward.Invoke({"coins", 2.5});
        shown->OnAdClosed.Invoke();
        queue->Drain();
        std::vector<std::string> expected = {"show rewarded"};
        if (earned)
            expected.push_back("log: HandleRewardedAdRewarded event received for 2.5 coins");
        for (const char* step : {"log: HandleRewardedAdClosed event received", "bus ViewAd true",
                                 "analytics 激励视频完成"})
            expected.push_back(step);
        expected.push_back("create rewarded " + CommonConfigs::Admob_Android_RewardViedio());
        expected.push_back("load rewarded");
        EXPECT_EQ(trace.Merged(), expected)
            << "the video's end is logged, told, counted, then the next is requested";
        EXPECT_EQ(trace.Count("bus ViewAd true"), 1u) << "the bus hears the video's end once";
        EXPECT_EQ(ads().rewardedAd, network->rewardeds.back()) << "the wrapper keeps the new video";
        EXPECT_NE(ads().rewardedAd, shown) << "the closed video is replaced";
        ads().Attach(network, queue);
    }
}

// A failed load is logged with the network's message; until the kind's next trigger every show
// logs not-ready (the banner, which exists, is shown as it is) and nothing is requested again.
TEST_F(AdmobManagerTest, AFailedLoadIsLoggedAndNotRetriedBeforeItsNextTrigger) {
    // Plain initialisation, without the loaded flags or the loaded events: the three objects
    // exist, but the interstitial and the rewarded video are not ready to show.
    Initialise();
    network->banners.back()->OnAdFailedToLoad.Invoke({"No fill"});
    network->interstitials.back()->OnAdFailedToLoad.Invoke({"Network error"});
    network->rewardeds.back()->OnAdFailedToLoad.Invoke({"Timeout"});
    // Clearing between raising and draining drops the entries of the initialisation and keeps
    // those of the failures, because the handlers have yet to run.
    trace.Clear();
    queue->Drain();
    EXPECT_EQ(trace.Merged(),
              (std::vector<std::string>{
                  "log: Banner HandleFailedToReceiveAd event received with message: No fill",
                  "log: Interstitial HandleInterstitialFailedToLoad event received with message: "
                  "Network error",
                  "log: HandleRewardedAdFailedToLoad event received with message: Timeout"}))
        << "each failed load is logged with the network's message";
    trace.Clear();
    // Three rounds of three shows. The banner gives three network calls, the other two kinds give
    // three not-ready lines each, and a hidden retry would push the number of calls above three.
    for (int frame = 0; frame < 3; ++frame) {
        AdsManager::PlayInterstitial();
        AdsManager::PlayRewardVideoAd();
        AdsManager::PlayBanner();
        queue->Drain();
    }
    EXPECT_EQ(trace.Count("show banner"), 3u) << "the existing banner is shown each time";
    EXPECT_EQ(trace.Calls().size(), 3u) << "no request, no other show";
    EXPECT_EQ(LogCount(AdmobManager::kInterstitialNotReady), 3u)
        << "each interstitial show logs not-ready";
    EXPECT_EQ(LogCount(AdmobManager::kRewardedNotReady), 3u) << "each rewarded show logs not-ready";
    // The banner's next trigger (the mode menu without a banner, or a close) loads it again.
    ads().RequestBanner();
    // The trace was last cleared before the three rounds, so the single load counted here belongs
    // to the explicit request just above.
    EXPECT_EQ(trace.Count("load banner"), 1u) << "the banner's next trigger loads it again";
}

TEST_F(AdmobManagerTest, RequestsAndShowsByKind) {
    const std::string banner = "create banner " + CommonConfigs::Admob_Android_Banner();
    const std::string inter = "create interstitial " + CommonConfigs::Admob_Android_Interstitial();
    const std::string reward = "create rewarded " + CommonConfigs::Admob_Android_RewardViedio();
    // Each row lists the objects a call creates, in order. The two requests for everything differ
    // in that order: one begins with the banner, the other ends with it. The value 7 lies outside
    // the named kinds and must create nothing.
    const struct {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> creates;
    } requests[] = {
        {"RequesAd(All)", [] { ads().RequesAd(AdmobAdType::All); }, {banner, inter, reward}},
        {"RequesAd(Banner)", [] { ads().RequesAd(AdmobAdType::Banner); }, {banner}},
        {"RequesAd(Interstitial)", [] { ads().RequesAd(AdmobAdType::Interstitial); }, {inter}},
        {"RequesAd(RewardVideo)", [] { ads().RequesAd(AdmobAdType::RewardVideo); }, {reward}},
        {"RequesAd(7)", [] { ads().RequesAd(static_cast<AdmobAdType>(7)); }, {}},
        {"AdsManager::RequestAds", [] { AdsManager::RequestAds(); }, {inter, reward, banner}},
    };
    for (const auto& r : requests) {
        // Attaching again drops the objects of the previous row, so each call starts with the
        // wrapper empty.
        ads().Attach(network, queue);
        trace.Clear();
        r.call();
        std::vector<std::string> creates;
        // Keeps the entries that begin with "create ", as rfind with position 0 tests the start of
        // the text. Loads are left out because this table is about which kinds are made.
        for (const auto& c : trace.Calls())
            if (c.rfind("create ", 0) == 0) creates.push_back(c);
        EXPECT_EQ(creates, r.creates) << r.what << " creates only its kinds";
    }

    // The request for all kinds has no counterpart among the shows: that type and the unnamed
    // value -1 both show nothing, even with everything loaded.
    const struct {
        AdmobAdType type;
        std::vector<std::string> shows;
    } shows[] = {
        {AdmobAdType::All, {}},
        {AdmobAdType::Banner, {"show banner"}},
        {AdmobAdType::Interstitial, {"show interstitial"}},
        {AdmobAdType::RewardVideo, {"show rewarded"}},
        {static_cast<AdmobAdType>(-1), {}},
    };
    for (const auto& s : shows) {
        ads().Attach(network, queue);
        InitialiseAndLoad();
        // Capturing starts after the loading, whose handlers write log lines of their own; what it
        // holds afterwards comes from the show.
        engine::Log::Capture capture;
        ads().ShowAd(s.type);
        EXPECT_EQ(trace.Calls(), s.shows)
            << "ShowAd shows only its kind, type " << static_cast<int>(s.type);
        EXPECT_TRUE(capture.lines().empty()) << "a loaded kind shows without a log line";
    }
}

// The rewarded show switches the game's sound off; a failed show and a close switch it on, and
// so does a show that finds no video.
TEST_F(AdmobManagerTest, TheSoundIsOffWhileARewardedVideoShowsAndOnAfterIt) {
    InitialiseAndLoad();
    ASSERT_TRUE(source->enabled()) << "the sound is on before the show";
    AdsManager::PlayRewardVideoAd();
    EXPECT_FALSE(source->enabled()) << "the show switches the audio source off";

    // The event is just queued at this point. The sound therefore stays off until the drain, since
    // the handler that switches it on belongs to the main thread.
    network->rewardeds.back()->OnAdFailedToShow.Invoke({"Ad expired"});
    EXPECT_FALSE(source->enabled()) << "not before the main thread has the event";
    queue->Drain();
    EXPECT_TRUE(source->enabled()) << "a failed show gives the sound back";
    EXPECT_EQ(trace.Count("bus ViewAd true"), 0u) << "a failed show is no end of a video";
    EXPECT_EQ(trace.Count("bus ViewAdFailed Ad expired"), 1u)
        << "the failure is told on the bus, with the network's message, once";
    // A failed show leaves the same video in place, with its loaded flag still set. That is why
    // the next show below finds something to show without a request in between.
    EXPECT_EQ(trace.Count("create rewarded " + CommonConfigs::Admob_Android_RewardViedio()), 0u)
        << "and requests nothing";
    EXPECT_EQ(LogCount("HandleRewardedAdFailedToShow event received with message: Ad expired"), 1u)
        << "the failed show is logged with the network's message";

    AdsManager::PlayRewardVideoAd();
    EXPECT_FALSE(source->enabled()) << "the second show switches the sound off again";
    network->rewardeds.back()->OnAdClosed.Invoke();
    queue->Drain();
    EXPECT_TRUE(source->enabled()) << "a closed video gives the sound back";
    EXPECT_EQ(trace.Count("bus ViewAdFailed Ad expired"), 1u) << "a close is no failure";

    // The close has already switched the sound on, so it is switched off by hand here. Otherwise
    // the check below would pass even if a show without a video left the sound alone.
    source->SetEnabled(false);
    // The close also requested a new video, so the end of the list is that new object and no
    // longer the one shown before.
    network->rewardeds.back()->loaded = false;  // the new video is still loading
    AdsManager::PlayRewardVideoAd();
    EXPECT_TRUE(source->enabled()) << "no video to show: the sound is switched on";
    EXPECT_EQ(LogCount(AdmobManager::kRewardedNotReady), 1u)
        << "the show without a video logs not-ready";
}

TEST_F(AdmobManagerTest, EveryEventHandlerLogsItsLine) {
    InitialiseAndLoad();
    // References to the objects of the first load. They stay valid after the banner is replaced
    // because the network's list still owns the old one. Closing the banner is the last row, as it
    // is the one that swaps an object the rows use.
    auto& b = *network->banners.back();
    auto& i = *network->interstitials.back();
    auto& r = *network->rewardeds.back();
    const struct {
        const char* what;
        std::function<void()> raise;
        std::vector<std::string> expected;
    } cases[] = {
        {"banner loaded",
         [&] { b.OnAdLoaded.Invoke(); },
         {"show banner", "log: Banner HandleAdLoaded event received"}},
        {"banner opening",
         [&] { b.OnAdOpening.Invoke(); },
         {"log: Banner HandleAdOpened event received"}},
        {"banner leaving",
         [&] { b.OnAdLeavingApplication.Invoke(); },
         {"log: Banner HandleAdLeftApplication event received"}},
        {"interstitial opening",
         [&] { i.OnAdOpening.Invoke(); },
         {"log: Interstitial HandleInterstitialOpened event received"}},
        {"interstitial leaving",
         [&] { i.OnAdLeavingApplication.Invoke(); },
         {"log: Interstitial HandleInterstitialLeftApplication event received"}},
        {"rewarded opening",
         [&] { r.OnAdOpening.Invoke(); },
         {"log: HandleRewardedAdOpening event received"}},
        {"rewarded earned",
         [&] {
             // A whole amount is logged without decimals: 1.0 becomes "1 gems", where the earlier
             // test saw 2.5 kept as it is.
             r.OnUserEarnedReward.Invoke({"gems", 1.0});
         },
         {"log: HandleRewardedAdRewarded event received for 1 gems"}},
        // Closing the banner asks for a new one after the line.
        {"banner closed",
         [&] { b.OnAdClosed.Invoke(); },
         {"log: Banner HandleAdClosed event received", "destroy banner",
          "create banner " + CommonConfigs::Admob_Android_Banner(), "load banner"}},
    };
    for (const auto& c : cases) {
        // The clear gives each row its own list, and the comparison takes in calls and log lines
        // together. For the loaded banner this fixes the order as well: the show comes before the
        // line.
        trace.Clear();
        c.raise();
        queue->Drain();
        EXPECT_EQ(trace.Merged(), c.expected)
            << c.what << ": the handler's line, and what it asks for";
    }
}

// The network may raise its events on any thread: the handlers run only when the main thread
// drains, and on it.
TEST_F(AdmobManagerTest, EventsFromTheNetworksThreadRunOnTheMainThread) {
    InitialiseAndLoad();
    auto interstitial = network->interstitials.back();
    // The thread is joined before anything is checked, so the event has been raised in full and
    // the checks below do not race with it. What has not happened by then can only come from the
    // drain.
    std::thread([&] { interstitial->OnAdClosed.Invoke(); }).join();
    EXPECT_EQ(LogCount("Interstitial HandleInterstitialClosed event received"), 0u)
        << "the network's thread only hands the event over";
    EXPECT_TRUE(trace.Calls().empty()) << "the network's thread makes no call";
    EXPECT_EQ(queue->pending(), 1u) << "the event waits in the queue";
    queue->Drain();
    EXPECT_EQ(LogCount("Interstitial HandleInterstitialClosed event received"), 1u)
        << "the drain runs the handler";
    ASSERT_EQ(analytics->threads.size(), 1u) << "the drain tells analytics once";
    // The analytics note the thread that called them. The test thread does the draining, so a
    // match means the handler ran there and not on the thread that raised the event.
    EXPECT_EQ(analytics->threads[0], std::this_thread::get_id())
        << "the handler ran on the draining thread";
}

TEST_F(AdmobManagerTest, EventsOfAnEarlierNetworkAreDroppedAfterAttachingAgain) {
    InitialiseAndLoad();
    // Holding the pointer keeps the old video usable after the wrapper has let go of it, so an
    // event can still be raised on it.
    auto old = network->rewardeds.back();
    // Covers the two ways a late event can arrive: this one already waits in the queue when the
    // network is attached again, the other is raised on the old object afterwards. Both must be
    // dropped, even though the same network and queue are attached the second time.
    old->OnAdClosed.Invoke();  // on its way when the network is replaced
    ads().Attach(network, queue);
    old->OnAdClosed.Invoke();  // raised after
    queue->Drain();
    EXPECT_EQ(trace.Count("bus ViewAd true"), 0u) << "no end of video from the earlier network";
    EXPECT_TRUE(trace.Calls().empty()) << "nothing of the earlier network reaches the game";
    EXPECT_FALSE(ads().rewardedAd) << "attaching forgets the earlier objects";
}

TEST_F(AdmobManagerTest, TheAdUnitsFollowThePlatform) {
    // The rows differ in what happens to ids that are already set. Android takes both from the
    // configuration, while Other leaves them as they were, so the placeholder texts come back
    // unchanged.
    const struct {
        platform::RuntimePlatform platform;
        std::string interstitial, rewarded;
    } cases[] = {
        {platform::RuntimePlatform::Android, CommonConfigs::Admob_Android_Interstitial(),
         CommonConfigs::Admob_Android_RewardViedio()},
        {platform::RuntimePlatform::IPhonePlayer, "", ""},
        {platform::RuntimePlatform::Other, "kept interstitial", "kept rewarded"},
    };
    for (const auto& c : cases) {
        // The placeholders are written again for each row, since the row before may have replaced
        // them and a kept value could not be told from a leftover.
        AdmobManager::interstitialId = "kept interstitial";
        AdmobManager::rewardAdId = "kept rewarded";
        ads().runtimePlatform = c.platform;
        trace.Clear();
        // One request creates all three kinds, so the newest object of each list belongs to this
        // row. Checking the object's unit beside the static id shows that the id was settled
        // before the object was created with it.
        ads().RequesAd(AdmobAdType::All);
        EXPECT_EQ(network->banners.back()->adUnitId, CommonConfigs::Admob_Android_Banner())
            << "the banner unit is the same on every platform";
        EXPECT_EQ(AdmobManager::interstitialId, c.interstitial)
            << "the interstitial unit for the platform";
        EXPECT_EQ(AdmobManager::rewardAdId, c.rewarded) << "the rewarded unit for the platform";
        EXPECT_EQ(network->interstitials.back()->adUnitId, c.interstitial)
            << "the interstitial is created with the platform's unit";
        EXPECT_EQ(network->rewardeds.back()->adUnitId, c.rewarded)
            << "the rewarded video is created with the platform's unit";
    }
}

}  // namespace
