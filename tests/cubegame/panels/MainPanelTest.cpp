// The menu panel and its cards in the real menu scene "Main", built by the program's own builder
// beside the real cube game, with the advertisement wrapper attached to a scripted network that
// records every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/scenes/ClassicScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/PlozarScene.h"
#include "cubegame/effects/CenterOnChild.h"
#include "cubegame/panels/MainPanel.h"
#include "cubegame/panels/ModeCard.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScriptPointer.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/FakeAdNetwork.h"
#include "support/FrameDriver.h"
#include "support/ParamNames.h"

using platform::AdmobManager;
using platform_test::FakeAdNetwork;
using platform_test::Trace;
using testing_support::RunFrames;
using testing_support::RunSeconds;

namespace {

constexpr const char* kCards = "Canvas/MainPanel/Carousel/Content/";

class MenuWorld {
public:
    explicit MenuWorld(bool classicExists) {
        engine::Log::SetEcho(false);
        input.SetScreenSize({540, 960});
        world.EmplaceService<engine::Preferences>();
        engine::Audio::Install(world);
        world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        world.RegisterScene(app::kMainScene, app::BuildMainScene);
        if (classicExists) {
            world.RegisterScene(app::kClassicScene, [](engine::World& w) {
                w.CreateObject("Canvas").AddComponent<engine::Canvas>();
            });
        }
        AdmobManager::instance().Attach(network, queue);
    }
    ~MenuWorld() {
        AdmobManager::instance().Attach(nullptr, nullptr);
        engine::Log::SetEcho(true);
    }

    // An interstitial loaded and ready, as one is a while after start-up.
    void LoadInterstitial() {
        AdmobManager::instance().RequestInterstitial();
        network->interstitials.back()->loaded = true;
        trace.Clear();
    }
    std::size_t CallsStartingWith(const std::string& prefix) const {
        const auto calls = trace.Calls();
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
    }
    cubegame::CenterOnChild& carousel() {
        return *world.FindByPath(app::menu::kCarouselPath)->GetComponent<cubegame::CenterOnChild>();
    }
    // A drag across the carousel from one x to another, and the glide after it.
    void Swipe(float fromX, float toX) {
        const float y = 480.0f + app::menu::kCarouselY;
        input.QueuePointerDown({fromX, y});
        RunFrames(world, 1);
        for (int i = 1; i <= 10; ++i) {
            input.QueuePointerMove({fromX + (toX - fromX) * static_cast<float>(i) / 10.0f, y});
            RunFrames(world, 1);
        }
        input.QueuePointerUp({toX, y});
        RunFrames(world, 1);
        RunSeconds(world, 0.7);
    }
    void Click(glm::vec2 at) {
        input.QueuePointerDown(at);
        input.QueuePointerUp(at);
        RunFrames(world, 2);
    }

    engine::World world;
    engine::Input& input = engine::Input::Install(world);
    Trace trace;
    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>(trace);
    std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
};

// The first time the menu shows there is no banner yet and the panel asks for one; the next
// time the banner exists and is shown again, with no new request.
TEST(MainPanel, EnteringTheMenuTwiceRequestsABannerOnceAndThenShowsIt) {
    MenuWorld menu(false);
    ASSERT_EQ(AdmobManager::instance().bannerView, nullptr) << "no banner exists before the menu";
    engine::Log::Capture building;
    ASSERT_TRUE(menu.world.LoadSceneNow(app::kMainScene)) << "the menu scene loads";
    EXPECT_EQ(building.Count(engine::LogLevel::Warning) + building.Count(engine::LogLevel::Error),
              0u)
        << "every text of the menu is in the language table";
    EXPECT_EQ(menu.CallsStartingWith("create banner"), 0u) << "before its first frame, not at once";
    RunFrames(menu.world, 1);
    EXPECT_EQ(menu.CallsStartingWith("create banner"), 1u) << "the first frame creates one banner";
    EXPECT_EQ(menu.CallsStartingWith("load banner"), 1u) << "the new banner is loaded once";
    EXPECT_EQ(menu.CallsStartingWith("show banner"), 0u) << "a new banner shows once it loads";
    RunFrames(menu.world, 30);
    EXPECT_EQ(menu.CallsStartingWith("create banner"), 1u) << "once per entry, not per frame";

    ASSERT_TRUE(menu.world.LoadSceneNow(app::kPlozarScene)) << "the cube game loads";
    RunFrames(menu.world, 2);
    menu.trace.Clear();
    ASSERT_TRUE(menu.world.LoadSceneNow(app::kMainScene)) << "the menu loads again";
    RunFrames(menu.world, 2);
    EXPECT_EQ(menu.trace.Calls(), (std::vector<std::string>{"show banner"}))
        << "the existing banner is shown, none destroyed or created";
}

// ---------------------------------------------------------------- choosing a mode

struct ChoiceCase {
    std::string name;
    bool classicExists;
    bool swipeToClassic;
    std::string click;  // a path under the content, or "side" for the card peeking at the right
    std::string scene;  // where the player ends up
    std::size_t interstitials;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Only a tap on the centred card, or its play button, loads; a card whose scene this build lacks
// shows its notice instead of the button and loads nothing. Each load asks for one interstitial.
TEST_P(MenuChoice, ATapOnTheCentredCardLoadsItsSceneAndAsksForOneInterstitial) {
    const ChoiceCase& c = GetParam();
    MenuWorld menu(c.classicExists);
    ASSERT_TRUE(menu.world.LoadSceneNow(app::kMainScene)) << "the menu scene loads";
    RunFrames(menu.world, 2);
    menu.LoadInterstitial();
    EXPECT_EQ(menu.carousel().GetCenterChildIndex(), 0) << "the menu opens on the first card";
    if (c.swipeToClassic) {
        menu.Swipe(420.0f, 120.0f);
        ASSERT_EQ(menu.carousel().GetCenterChildIndex(), 1) << "the classic card is centred";
    }
    const std::string classic = std::string(kCards) + "ClassicCard";
    const engine::SceneObject* notice = menu.world.FindByPath(classic + "/Notice");
    const engine::SceneObject* play = menu.world.FindByPath(classic + "/Playable/PlayBtn");
    ASSERT_TRUE(notice && play) << "the classic card has its notice and its play button";
    EXPECT_EQ(notice->activeInHierarchy(), !c.classicExists) << "the notice says it is missing";
    EXPECT_EQ(play->activeInHierarchy(), c.classicExists) << "and replaces the play button";

    if (c.click == "side") {
        menu.Click({515.0f, 480.0f + app::menu::kCarouselY});
    } else {
        ASSERT_EQ(engine::ScriptClick(menu.world, std::string(kCards) + c.click), "")
            << "the click reaches its target";
        RunFrames(menu.world, 2);
    }
    EXPECT_EQ(menu.world.activeScene(), c.scene) << "the scene the player ends up in";
    EXPECT_EQ(menu.CallsStartingWith("show interstitial"), c.interstitials)
        << "interstitials asked for by the choice";
}

INSTANTIATE_TEST_SUITE_P(
    Cards, MenuChoice,
    ::testing::Values(ChoiceCase{"TheCentredCardsPlayButton", false, false,
                                 "CubeCard/Playable/PlayBtn", "Plozar", 1},
                      ChoiceCase{"TheCentredCardItself", false, false, "CubeCard", "Plozar", 1},
                      ChoiceCase{"TheCardAtTheSide", true, false, "side", "Main", 0},
                      ChoiceCase{"TheClassicCardCentred", true, true,
                                 "ClassicCard/Playable/PlayBtn", "Classic", 1},
                      ChoiceCase{"TheClassicCardWithoutItsScene", false, true, "ClassicCard",
                                 "Main", 0}),
    testing_support::NameField());

// A tap on the card peeking at the side brings it to the centre (and loads nothing); a tap on it
// once centred loads its mode. The card that was centred peeks at the other side and comes back
// the same way.
TEST(MainPanel, ATapOnTheCardAtTheSideCentresItAndTheNextTapLoadsIt) {
    MenuWorld menu(true);
    ASSERT_TRUE(menu.world.LoadSceneNow(app::kMainScene)) << "the menu scene loads";
    RunFrames(menu.world, 2);
    menu.LoadInterstitial();
    const float y = 480.0f + app::menu::kCarouselY;
    const auto card = [&](const char* name) {
        return menu.world.FindByPath(std::string(kCards) + name);
    };
    const auto contentX = [&] {
        return menu.world.FindByPath(app::menu::kContentPath)->transform().localPosition().x;
    };
    ASSERT_EQ(menu.carousel().GetCenterChildIndex(), 0) << "the menu opens on the first card";

    menu.Click({515.0f, y});  // the classic card's edge, at the right
    EXPECT_EQ(menu.world.activeScene(), "Main") << "a tap at the side loads nothing";
    EXPECT_EQ(menu.CallsStartingWith("show interstitial"), 0u)
        << "a tap at the side asks for no interstitial";
    RunSeconds(menu.world, 0.7);
    EXPECT_EQ(menu.carousel().GetCenterChildIndex(), 1) << "the classic card is centred";
    EXPECT_EQ(menu.carousel().CurCenterChildItem(), card("ClassicCard"))
        << "the centred card's object";
    EXPECT_FLOAT_EQ(contentX(), menu.carousel().childrenPos()[1]) << "and stands in the middle";
    EXPECT_FLOAT_EQ(card("ClassicCard")->transform().localScale().x, 1.0f) << "shown larger";
    EXPECT_FLOAT_EQ(card("CubeCard")->transform().localScale().x, 0.9f)
        << "the cube card shrinks at the side";

    menu.Click({25.0f, y});  // the cube card's edge, now at the left
    RunSeconds(menu.world, 0.7);
    EXPECT_EQ(menu.carousel().GetCenterChildIndex(), 0) << "the cube card came back";
    EXPECT_FLOAT_EQ(contentX(), menu.carousel().childrenPos()[0])
        << "the cube card stands in the middle";
    EXPECT_EQ(menu.world.activeScene(), "Main") << "bringing a card to the centre loads nothing";

    menu.Click({515.0f, y});
    RunSeconds(menu.world, 0.7);
    ASSERT_EQ(menu.carousel().GetCenterChildIndex(), 1) << "the classic card is centred again";
    menu.Click({270.0f, y});  // the centred classic card
    EXPECT_EQ(menu.world.activeScene(), "Classic") << "the centred card loads";
    EXPECT_EQ(menu.CallsStartingWith("show interstitial"), 1u) << "one interstitial for the load";
}

// A second tap in the frame of the first starts no second load and asks for no second
// interstitial.
TEST(MainPanel, TwoTapsInOneFrameLoadOnce) {
    MenuWorld menu(false);
    ASSERT_TRUE(menu.world.LoadSceneNow(app::kMainScene)) << "the menu scene loads";
    RunFrames(menu.world, 2);
    menu.LoadInterstitial();
    auto* card =
        menu.world.FindByPath(std::string(kCards) + "CubeCard")->GetComponent<cubegame::ModeCard>();
    ASSERT_NE(card, nullptr) << "the cube card has its mode card";
    EXPECT_EQ(card->scene(), "Plozar") << "the card's scene is the menu's setting";
    card->Choose();
    card->Choose();
    EXPECT_EQ(menu.CallsStartingWith("show interstitial"), 1u)
        << "one interstitial for two taps in a frame";
    RunFrames(menu.world, 1);
    EXPECT_EQ(menu.world.activeScene(), "Plozar") << "the chosen scene loads once";
}

// ReloadModel loads the named scene in place of the menu at the end of the frame and asks for the
// interstitial right away.
TEST(MainPanel, ReloadModelReplacesTheMenuAndThenAsksForTheInterstitial) {
    MenuWorld menu(false);
    ASSERT_TRUE(menu.world.LoadSceneNow(app::kMainScene)) << "the menu scene loads";
    RunFrames(menu.world, 2);
    menu.LoadInterstitial();
    auto* panel = menu.world.FindObjectOfType<cubegame::MainPanel>();
    ASSERT_NE(panel, nullptr) << "the menu has its panel";
    panel->ReloadModel(app::kPlozarScene);
    EXPECT_TRUE(menu.world.sceneLoadPending()) << "the load waits for the end of the frame";
    EXPECT_EQ(menu.trace.Calls(), (std::vector<std::string>{"show interstitial"}))
        << "the interstitial is asked for right away";
    RunFrames(menu.world, 1);
    EXPECT_EQ(menu.world.activeScene(), "Plozar") << "the named scene replaces the menu";
    EXPECT_EQ(menu.world.FindObjectOfType<cubegame::MainPanel>(), nullptr) << "the menu is gone";
}

}  // namespace
