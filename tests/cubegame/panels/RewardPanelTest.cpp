#include <optional>

#include "PanelFixture.h"
#include "cubegame/InputManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/language/LanguageKey.h"

using cubegame::CubeItem;
using cubegame_test::PanelFixture;
using services::LanguageKey;

namespace {

constexpr const char* kPanel = "Canvas/RewardPanel";
constexpr const char* kAdBtn = "Canvas/RewardPanel/window/AdBtn";
constexpr const char* kClose = "Canvas/RewardPanel/window/CloseBtn";
constexpr const char* kTip = "Canvas/AdTipWindow";

class RewardPanelFixture : public PanelFixture {
protected:
    // The table's entry of that number (2 is index 0).
    cubegame::CubeAttribute Cube(int number) {
        int index = 0;
        while ((2 << index) < number)
            ++index;
        return ui().GetAttribute(index);
    }
    // Closes the panel as the player does, once its interstitial is out of the way, and waits for
    // the unseen closing animation to end.
    void ClosePanel() {
        Seconds(0.6);
        ASSERT_TRUE(CloseAd()) << "its interstitial";
        ASSERT_TRUE(Click(kClose)) << "the close button takes the click";
        Seconds(0.5);
    }
};

}  // namespace

// Offers in a row: what opens the panel and where the threshold stands after each.
TEST_F(RewardPanelFixture, ANewRecordAboveTheThresholdOpensThePanel) {
    StartAds();
    struct Offer {
        int number;
        bool opens;
        int threshold;  // after the offer
    };
    const Offer offers[] = {
        {128, false, 256},                       // the first offer: 0 counts as 256
        {256, false, 256},                       // 256 itself is not above it
        {512, true, 512},                        // the first number above it
        {512, false, 512},                       // an equal number is no record
        {256, false, 512},  {1024, true, 1024},  // a higher one is
        {2048, true, 2048},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(testing::Message() << "offer " << o.number);
        rewardPanel().Reload(Cube(o.number));
        Frames(1);
        EXPECT_EQ(Shown(kPanel), o.opens) << "whether the offer opens the panel";
        EXPECT_EQ(rewardPanel().hightMerge(), o.threshold)
            << "the reward threshold after the offer";
        if (o.opens) {
            EXPECT_TRUE(ui().isVisiblePanel) << "the board takes no aim under it";
            EXPECT_EQ(TextAt("Canvas/RewardPanel/window/NumImgBg/NumberText"),
                      std::to_string(o.number))
                << "the panel shows the new record's number";
            EXPECT_EQ(
                Object("Canvas/RewardPanel/window/NumImgBg").GetComponent<engine::Image>()->color,
                Cube(o.number).color)
                << "the cube's colour";
            ClosePanel();
            EXPECT_FALSE(ui().isVisiblePanel) << "closing gives the board its aim back";
        }
    }
}

// A merge of two 256s makes the first 512 of the game: the panel pops up with its sound, its
// captions, and an interstitial half a second later.
TEST_F(RewardPanelFixture, AMergeIntoANewRecordCelebratesIt) {
    StartAds();
    ClearBoard();
    Place(7, {-3.0f, 1.25f, 15.0f});
    CubeItem& mover = Place(7, {3.0f, 1.25f, 15.0f});
    Frames(1);
    mover.rigidbody()->SetVelocity({-12.0f, 0, 0});
    for (int i = 0; i < 60 && !Shown(kPanel); ++i)
        Frames(1);
    ASSERT_TRUE(Shown(kPanel)) << "the 512 opens the panel";
    EXPECT_EQ(TextAt("Canvas/RewardPanel/window/NumImgBg/NumberText"), "512")
        << "the panel shows the merged number";
    EXPECT_EQ(SoundsNamed("GetNew"), 1) << "the new record's sound plays once";
    Frames(1);
    EXPECT_EQ(TextAt("Canvas/RewardPanel/window/DescText"), Tr(LanguageKey::GetCube))
        << "the panel's description";
    EXPECT_EQ(TextAt("Canvas/RewardPanel/window/CloseBtn/Text"), Tr(LanguageKey::Continue))
        << "the close button's label";
    Seconds(0.4);
    EXPECT_EQ(Showing(), std::nullopt) << "not before half a second";
    Seconds(0.15);
    EXPECT_EQ(Showing(), platform::AdKind::Interstitial) << "the interstitial at 0.5 s";
}

// While the end panel shows nothing opens, and the record is not remembered either.
TEST_F(RewardPanelFixture, NothingOpensOverTheEndPanel) {
    StartAds();
    LoseGame();
    Frames(1);
    rewardPanel().Reload(Cube(512));
    Frames(1);
    EXPECT_FALSE(Shown(kPanel)) << "no panel over the end panel";
    EXPECT_EQ(rewardPanel().hightMerge(), 256) << "the threshold does not rise";
    Object("Canvas/EndPanel").SetActive(false);
    rewardPanel().Reload(Cube(512));
    EXPECT_TRUE(Shown(kPanel)) << "the same record is celebrated once the end panel is gone";
}

// An offer while the panel is open, or in the 0.4 s of its unseen closing, is dropped.
TEST_F(RewardPanelFixture, OffersWhileOpenOrClosingAreDropped) {
    StartAds();
    rewardPanel().Reload(Cube(512));
    rewardPanel().Reload(Cube(1024));
    EXPECT_EQ(rewardPanel().hightMerge(), 512) << "open: dropped";
    Seconds(0.6);
    ASSERT_TRUE(CloseAd()) << "the interstitial is closed";
    ASSERT_TRUE(Click(kClose)) << "the close button takes the click";
    EXPECT_FALSE(Shown(kPanel)) << "the panel closes";
    EXPECT_TRUE(rewardPanel().isAniming) << "disabling plays the closing animation, unseen";
    rewardPanel().Reload(Cube(1024));
    EXPECT_FALSE(Shown(kPanel)) << "closing: dropped";
    Seconds(0.45);
    EXPECT_FALSE(rewardPanel().isAniming) << "the closing animation has ended after 0.4 s";
    EXPECT_EQ(Object("Canvas/RewardPanel/window").transform().localScale(), glm::vec3(0.0f))
        << "the closed window is shrunk to nothing";
    rewardPanel().Reload(Cube(1024));
    EXPECT_TRUE(Shown(kPanel)) << "after the closing an offer opens the panel again";
}

// The advertisement button: a video plays; a second press meanwhile does nothing; the video's
// end frees the button.
TEST_F(RewardPanelFixture, TheAdButtonPlaysOneVideoAtATime) {
    StartAds();
    rewardPanel().Reload(Cube(512));
    Seconds(0.6);
    ASSERT_TRUE(CloseAd()) << "its interstitial";
    Seconds(0.3);
    ASSERT_TRUE(RewardedLoaded()) << "a rewarded video is ready";
    ASSERT_TRUE(Click(kAdBtn)) << "the ad button takes the click";
    EXPECT_TRUE(rewardPanel().isViewAd()) << "the panel waits for the video's end";
    EXPECT_EQ(Showing(), platform::AdKind::Rewarded) << "the video plays";
    engine::Log::Capture capture;
    rewardPanel().AdBtnEvent();
    Frames(2);
    EXPECT_EQ(capture.CountContaining(platform::AdmobManager::kRewardedNotReady), 0u)
        << "no second show";
    ASSERT_TRUE(CloseAd()) << "the video ends and is closed";
    EXPECT_FALSE(rewardPanel().isViewAd()) << "the end of the video frees the button";
    EXPECT_TRUE(Shown(kPanel)) << "the panel stays open";
    EXPECT_FALSE(Shown(kTip)) << "no ad tip while a video played";
}

// Every "ViewAd" frees the button, whichever panel asked and whatever it carries.
TEST_F(RewardPanelFixture, AnyViewAdFreesTheButton) {
    StartAds();
    rewardPanel().Reload(Cube(512));
    Seconds(0.6);
    ASSERT_TRUE(CloseAd()) << "the interstitial is closed";
    Seconds(0.3);
    ASSERT_TRUE(Click(kAdBtn)) << "the ad button takes the click";
    ASSERT_TRUE(rewardPanel().isViewAd()) << "the panel waits for the video's end";
    // The video's end as the end panel's continue would hear it; this panel listens the same.
    Notification::NotificationCenter::Default().Post(services::NotificationKey::ViewRewardAd,
                                                     false);
    EXPECT_FALSE(rewardPanel().isViewAd()) << "a ViewAd from anywhere frees the button";
    EXPECT_TRUE(Shown(kPanel)) << "the panel stays open";
}

// The two ways a press would find no video: none loaded, or one that fails to show. Either way
// the tip says so and the button takes the next press.
struct NoVideo {
    const char* name;
    bool fills;
    bool failShow;
};

class RewardWithoutVideo : public RewardPanelFixture,
                           public ::testing::WithParamInterface<NoVideo> {};

TEST_P(RewardWithoutVideo, TheTipOpensAndTheButtonStaysAlive) {
    const NoVideo& c = GetParam();
    StartAds(c.fills);
    network->SetFailShow(c.failShow);
    rewardPanel().Reload(Cube(512));
    Seconds(0.6);
    ASSERT_TRUE(CloseAd()) << "its interstitial";
    Seconds(0.3);
    ASSERT_EQ(RewardedLoaded(), c.fills) << "whether a rewarded video is loaded";
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(testing::Message() << "press " << press);
        ASSERT_TRUE(Click(kAdBtn)) << "the ad button takes the click";
        Frames(2);
        EXPECT_FALSE(rewardPanel().isViewAd()) << "not waiting";
        EXPECT_TRUE(Shown(kTip)) << "the tip tells why";
        EXPECT_EQ(Showing(), std::nullopt) << "no video plays";
        Seconds(0.5);
        ASSERT_TRUE(Click("Canvas/AdTipWindow/window/CloseBtn"))
            << "the tip's close button takes the click";
        Seconds(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardWithoutVideo,
                         ::testing::Values(NoVideo{"NoneLoaded", false, false},
                                           NoVideo{"FailsToShow", true, true}),
                         [](const ::testing::TestParamInfo<NoVideo>& info) {
                             return std::string(info.param.name);
                         });

// Closing gives the board back; the release of the closing tap does not shoot the cube the
// player held when the panel popped up.
TEST_F(RewardPanelFixture, ClosingGivesTheBoardBackWithoutAStrayShot) {
    StartAds();
    auto& input = world.Service<engine::Input>();
    input.QueuePointerDown({270, 200});  // the player takes the waiting cube...
    Frames(1);
    auto* aiming = world.FindObjectOfType<cubegame::InputManager>();
    ASSERT_NE(aiming->aimedCube(), nullptr) << "the press took the waiting cube";
    input.QueuePointerUp({270, 200});
    rewardPanel().Reload(Cube(512));  // ...and the panel pops up before the release
    Frames(1);
    ASSERT_NE(aiming->aimedCube(), nullptr) << "the release under the panel shot nothing";
    Seconds(0.6);
    ASSERT_TRUE(CloseAd()) << "the interstitial is closed";
    const int shots = SoundsNamed("BoxShot1");
    ASSERT_TRUE(Click(kClose)) << "the close button takes the click";
    EXPECT_FALSE(ui().isVisiblePanel) << "closing gives the board its aim back";
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots) << "the closing tap shoots nothing";
    EXPECT_FALSE(aiming->isIgnoreMouseUp) << "and leaves no release to swallow later";
    input.QueuePointerDown({270, 200});
    Frames(1);
    input.QueuePointerUp({270, 200});
    Frames(1);
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots + 1) << "the next tap shoots";
}
