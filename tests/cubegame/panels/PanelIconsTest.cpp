// The icons of the cube game's buttons and switches in the real scene: each button players know
// by its picture shows its icon, action buttons keep their caption beside it, and each switch's
// icon says whether it is on, following the switch whichever way it changes.
#include <functional>

#include "PanelFixture.h"
#include "engine/ui/Toggle.h"
#include "services/common/Common.h"
#include "services/language/LanguageKey.h"
#include "services/sound/SoundManager.h"
#include "support/ButtonIcons.h"
#include "support/ParamNames.h"

using cubegame_test::PanelFixture;
using services::LanguageKey;
using testing_support::ShowsIcon;

namespace {

enum class Screen { Board, EndPanel, RewardPanel, Settings };

struct IconCase {
    std::string name;
    Screen screen;  // what is open when the button is looked at
    std::string path;
    std::string sprite;
    std::string_view captionKey;  // empty: the icon is the whole button
};

void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelIcons : public PanelFixture, public ::testing::WithParamInterface<IconCase> {
protected:
    void OpenScreen(Screen screen) {
        switch (screen) {
            case Screen::Board:
                break;
            case Screen::EndPanel:
                LoseAndReveal();
                break;
            case Screen::RewardPanel:
                rewardPanel().Reload(ui().GetAttribute(8));  // a 512, a new record
                Seconds(1.0);
                break;
            case Screen::Settings:
                ASSERT_TRUE(Click("Canvas/SetBtn")) << "the settings button opens the panel";
                break;
        }
    }
};

TEST_P(PanelIcons, TheButtonShowsItsIconAndAnActionKeepsItsCaption) {
    const IconCase& c = GetParam();
    StartAds();
    OpenScreen(c.screen);
    ASSERT_TRUE(Shown(c.path)) << c.path << " is on the screen";
    EXPECT_TRUE(ShowsIcon(world, c.path, c.sprite)) << "the button shows its icon";
    const engine::SceneObject* caption = Object(c.path).Find("Text");
    if (c.captionKey.empty()) {
        EXPECT_EQ(caption, nullptr) << c.path << " is an icon, with no caption beside it";
    } else {
        EXPECT_EQ(TextAt(c.path + "/Text"), Tr(c.captionKey)) << c.path << " names its action";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PanelIcons,
    ::testing::Values(
        IconCase{"Settings", Screen::Board, "Canvas/SetBtn", "Icon/Settings", {}},
        IconCase{"BackToTheMenu", Screen::Board, "Canvas/BackBtn", "Icon/Back", {}},
        IconCase{"ContinueAfterAVideo", Screen::EndPanel, "Canvas/EndPanel/AgainBtn", "Icon/Ad",
                 LanguageKey::Game_Continue},
        IconCase{"WatchAVideo", Screen::RewardPanel, "Canvas/RewardPanel/window/AdBtn", "Icon/Ad",
                 LanguageKey::WatchVideo},
        IconCase{"MusicSwitch", Screen::Settings, "Canvas/SetPanel/MusicToggle", "Icon/Music", {}},
        IconCase{"SoundSwitch", Screen::Settings, "Canvas/SetPanel/SoundToggle", "Icon/Sound", {}},
        IconCase{"VibrationSwitch",
                 Screen::Settings,
                 "Canvas/SetPanel/VibrationToggle",
                 "Icon/Vibration",
                 {}}),
    testing_support::NameField());

// ---------------------------------------------------------------- the corner buttons

class CornerButtons : public PanelFixture, public ::testing::WithParamInterface<glm::ivec2> {};

// On screens of every shape the two round buttons stay inside the screen with a margin, clear of
// the score row under them, of each other and of the banner strip along the bottom.
TEST_P(CornerButtons, StayInsideTheMarginsAndClearOfTheScoresAndTheBanner) {
    const glm::ivec2 size = GetParam();
    world.Service<engine::Input>().SetScreenSize(size);
    StartAds();
    Frames(2);
    const auto rect = [&](const char* path) {
        return Object(path).GetComponent<engine::RectTransform>()->screenRect();
    };
    const engine::Rect banner = rect("AdCanvas/Banner");
    constexpr float kMargin = 8.0f;
    for (const char* button : {"Canvas/SetBtn", "Canvas/BackBtn"}) {
        SCOPED_TRACE(testing::Message() << button << " on " << size.x << "x" << size.y);
        const engine::Rect r = rect(button);
        EXPECT_GE(r.width(), testing_support::kMinHitPixels) << "big enough to hit";
        EXPECT_GE(r.min.x, kMargin) << "left margin";
        EXPECT_GE(r.min.y, kMargin) << "top margin";
        EXPECT_LE(r.max().x, static_cast<float>(size.x) - kMargin) << "right margin";
        EXPECT_LE(r.max().y, static_cast<float>(size.y) - kMargin) << "bottom margin";
        for (const char* other : {"Canvas/CurrentScore", "Canvas/BestScore"})
            EXPECT_FALSE(testing_support::Overlap(r, rect(other))) << "clear of " << other;
        EXPECT_FALSE(testing_support::Overlap(r, banner)) << "clear of the banner";
    }
    EXPECT_FALSE(testing_support::Overlap(rect("Canvas/SetBtn"), rect("Canvas/BackBtn")))
        << "the two corner buttons do not overlap";
}

INSTANTIATE_TEST_SUITE_P(Screens, CornerButtons,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(360, 640),
                                           glm::ivec2(480, 1040), glm::ivec2(1280, 720),
                                           glm::ivec2(1080, 2400)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

// ---------------------------------------------------------------- the switches' icons

struct SwitchCase {
    std::string name;
    std::string path;
    std::string on;
    std::string off;
    // Sets the flag the switch shows, as a change made in another scene would leave it.
    std::function<void(bool)> setFlag;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchIcons : public PanelFixture, public ::testing::WithParamInterface<SwitchCase> {
protected:
    void TearDown() override {
        GetParam().setFlag(true);  // the flags live for the process: leave them as a launch has
        PanelFixture::TearDown();
    }
    void Open() {
        ASSERT_TRUE(Click("Canvas/SetBtn")) << "the settings button";
        if (Showing()) {
            ASSERT_TRUE(CloseAd()) << "the opening's interstitial";
        }
    }
    void Close() {
        ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn")) << "the quit button closes the panel";
    }
    engine::Toggle& toggle() { return *Object(GetParam().path).GetComponent<engine::Toggle>(); }
};

// A tap switches the icon to off and the next one back to on, in step with the switch; closing
// and opening the panel again keeps what it shows.
TEST_P(SwitchIcons, TheIconFollowsTheSwitchBothWays) {
    const SwitchCase& c = GetParam();
    StartAds();
    Open();
    ASSERT_TRUE(toggle().isOn()) << "the switch is on at launch";
    EXPECT_TRUE(ShowsIcon(world, c.path, c.on)) << "on at launch";
    ASSERT_TRUE(Click(c.path)) << "the switch takes the tap";
    ASSERT_FALSE(toggle().isOn()) << "the tap switches it off";
    EXPECT_TRUE(ShowsIcon(world, c.path, c.off)) << "switched off";
    Close();
    Open();
    EXPECT_TRUE(ShowsIcon(world, c.path, c.off)) << "still off at the next opening";
    ASSERT_TRUE(Click(c.path)) << "the switch takes the tap";
    ASSERT_TRUE(toggle().isOn()) << "the next tap switches it on again";
    EXPECT_TRUE(ShowsIcon(world, c.path, c.on)) << "switched on again";
}

// A flag left off (by an earlier visit to the cube game in this process) is restored into the
// switch when the panel first opens, and its icon shows off with it.
TEST_P(SwitchIcons, TheIconShowsTheRestoredState) {
    const SwitchCase& c = GetParam();
    StartAds();
    c.setFlag(false);
    Open();
    EXPECT_FALSE(toggle().isOn()) << "the switch shows its flag";
    EXPECT_TRUE(ShowsIcon(world, c.path, c.off)) << "and so does its icon";
}

// A state set without telling the listeners while the panel is closed shows when it opens.
TEST_P(SwitchIcons, AQuietChangeWhileClosedShowsAtTheNextOpening) {
    const SwitchCase& c = GetParam();
    StartAds();
    Open();
    Close();
    toggle().SetIsOnWithoutNotify(false);
    Open();
    EXPECT_TRUE(ShowsIcon(world, c.path, c.off)) << "the quiet change shows as off";
}

services::SoundManager& Sound() {
    return *services::SoundManager::instance;
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchIcons,
    ::testing::Values(
        SwitchCase{"Music", "Canvas/SetPanel/MusicToggle", "Icon/Music", "Icon/MusicOff",
                   [](bool on) {
                       if (services::SoundManager::instance) Sound().SetBGMMute(!on);
                   }},
        SwitchCase{"Sound", "Canvas/SetPanel/SoundToggle", "Icon/Sound", "Icon/SoundOff",
                   [](bool on) {
                       if (services::SoundManager::instance) Sound().isSoundMute = !on;
                   }},
        SwitchCase{"Vibration", "Canvas/SetPanel/VibrationToggle", "Icon/Vibration",
                   "Icon/VibrationOff", [](bool on) { services::Common::isVibration = on; }}),
    testing_support::NameField());

}  // namespace
