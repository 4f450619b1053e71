#include <optional>

#include "PanelFixture.h"
#include "cubegame/InputManager.h"
#include "cubegame/Memento.h"
#include "engine/ui/Toggle.h"
#include "platform/GameToSystem.h"
#include "services/common/Common.h"
#include "services/language/LanguageKey.h"
#include "services/sound/SoundManager.h"

using cubegame_test::PanelFixture;
using engine::NullAudioBackend;
using services::LanguageKey;

namespace {

constexpr const char* kPanel = "Canvas/SetPanel";
constexpr const char* kMusic = "Canvas/SetPanel/MusicToggle";
constexpr const char* kSound = "Canvas/SetPanel/SoundToggle";
constexpr const char* kVibration = "Canvas/SetPanel/VibrationToggle";

class SetPanelFixture : public PanelFixture {
protected:
    void Open() {
        ASSERT_TRUE(Click("Canvas/SetBtn")) << "the settings button";
        ASSERT_TRUE(Shown(kPanel));
        if (Showing()) {
            ASSERT_TRUE(CloseAd()) << "the opening's interstitial";
        }
    }
    bool IsOn(const char* path) { return Object(path).GetComponent<engine::Toggle>()->isOn(); }
    bool MusicSounds() {
        for (const auto& v : sound->Sounding())
            if (v.clip == "BGM" && v.loop) return true;
        return false;
    }
    // One shot, as the player makes it: its sound is an effect.
    void Shoot() {
        auto& input = world.Service<engine::Input>();
        input.QueuePointerDown({270, 200});
        Frames(1);
        input.QueuePointerUp({270, 200});
        Seconds(0.7);
    }
    int EffectRequests(const std::string& clip) {
        int n = 0;
        for (const auto& r : sound->history())
            n += r.kind == NullAudioBackend::RequestKind::PlayOneShot && r.clip == clip;
        return n;
    }
    services::SoundManager& soundService() { return *services::SoundManager::instance; }
};

}  // namespace

// The settings button opens the panel: the board stops taking aim, and every opening asks for an
// interstitial.
TEST_F(SetPanelFixture, EachOpeningPausesTheBoardAndAsksForAnInterstitial) {
    StartAds();
    engine::Log::Capture capture;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        ASSERT_TRUE(Click("Canvas/SetBtn"));
        EXPECT_TRUE(Shown(kPanel));
        EXPECT_TRUE(ui().isVisiblePanel);
        EXPECT_EQ(Showing(), platform::AdKind::Interstitial);
        ASSERT_TRUE(CloseAd());
        ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn"));
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_FALSE(ui().isVisiblePanel);
        Seconds(0.5);  // the next interstitial loads
    }
    EXPECT_EQ(capture.CountContaining("HandleInterstitialOpened"), 2u) << "two openings, two ads";
}

TEST_F(SetPanelFixture, CaptionsComeFromTheLanguageTable) {
    StartAds();
    Open();
    EXPECT_EQ(TextAt("Canvas/SetPanel/AgainBtn/Text"), Tr(LanguageKey::Game_Again));
    EXPECT_EQ(TextAt("Canvas/SetPanel/QuitBtn/Text"), Tr(LanguageKey::Continue));
    EXPECT_EQ(TextAt("Canvas/SetPanel/MusicToggle/Label"), Tr(LanguageKey::Music));
    EXPECT_EQ(TextAt("Canvas/SetPanel/SoundToggle/Label"), Tr(LanguageKey::Sound));
    EXPECT_EQ(TextAt("Canvas/SetPanel/VibrationToggle/Label"), Tr(LanguageKey::Vibration));
    EXPECT_EQ(TextAt("Canvas/SetPanel/Title"), Tr(LanguageKey::Set));
    // The settings button itself is its gear icon (PanelIconsTest).
    EXPECT_EQ(Object("Canvas/SetBtn").Find("Text"), nullptr) << "no caption on the gear";
}

// Sound off silences the effects and leaves the music; music off stops the music and leaves the
// effects; music on again starts it from its beginning.
TEST_F(SetPanelFixture, SoundAndMusicSwitchApart) {
    StartAds();
    ASSERT_TRUE(MusicSounds()) << "the music plays from the start";
    EXPECT_TRUE(IsOn(kMusic));
    Open();
    EXPECT_TRUE(IsOn(kSound) && IsOn(kMusic) && IsOn(kVibration)) << "all on at launch";

    ASSERT_TRUE(Click(kSound));
    EXPECT_TRUE(soundService().isSoundMute);
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn"));
    sound->ClearHistory();
    Shoot();
    EXPECT_EQ(EffectRequests("BoxShot1"), 0) << "sound off: no effect sounds";
    EXPECT_TRUE(MusicSounds()) << "while the music goes on";

    Open();
    ASSERT_TRUE(Click(kSound));
    ASSERT_TRUE(Click(kMusic));
    EXPECT_TRUE(soundService().isBGMMute());
    EXPECT_FALSE(MusicSounds()) << "music off stops it at once";
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn"));
    sound->ClearHistory();
    Shoot();
    EXPECT_EQ(EffectRequests("BoxShot1"), 1) << "the effects still sound";
    EXPECT_FALSE(MusicSounds());

    Open();
    Seconds(1.0);
    ASSERT_TRUE(Click(kMusic));
    ASSERT_TRUE(MusicSounds()) << "music on again";
    for (const auto& v : sound->Sounding())
        if (v.clip == "BGM") {
            EXPECT_LT(v.elapsed, 0.1f) << "from its beginning";
        }
}

// Vibration off lets no vibration through; the switch is the flag's view both ways.
TEST_F(SetPanelFixture, VibrationFollowsItsSwitch) {
    StartAds();
    Open();
    ASSERT_TRUE(Click(kVibration));
    EXPECT_FALSE(services::Common::isVibration);
    EXPECT_FALSE(IsOn(kVibration));
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn"));
    const int before = platform::GameToSystem::vibrationCount();
    Shoot();
    EXPECT_EQ(platform::GameToSystem::vibrationCount(), before) << "no vibration";
    Open();
    ASSERT_TRUE(Click(kVibration));
    EXPECT_TRUE(services::Common::isVibration);
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn"));
    Shoot();
    EXPECT_EQ(platform::GameToSystem::vibrationCount(), before + 1);
}

// The switches show the flags as they stand when the panel first opens (they live for the
// process, across scene loads).
TEST_F(SetPanelFixture, TheSwitchesShowTheFlagsAtTheFirstOpening) {
    StartAds();
    soundService().isSoundMute = true;
    services::Common::isVibration = false;
    Open();
    EXPECT_FALSE(IsOn(kSound));
    EXPECT_TRUE(IsOn(kMusic));
    EXPECT_FALSE(IsOn(kVibration));
    EXPECT_TRUE(soundService().isSoundMute) << "showing a flag does not change it";
    EXPECT_FALSE(services::Common::isVibration);
    services::Common::isVibration = true;
}

// A new game from the settings: a new deal with the score counting down and an interstitial;
// the continue already used, the saved game and the reward threshold stay; the release of the
// tap does not shoot.
TEST_F(SetPanelFixture, ANewGameFromTheSettingsKeepsTheContinueUsed) {
    StartAds();
    ui().UpdateScoreText(300);
    ui().isAgain = true;  // this game was continued once
    stage().SaveGame();
    const std::string saved = prefs->GetString(cubegame::Memento::kPreferenceKey, "");
    ASSERT_FALSE(saved.empty());
    rewardPanel().Reload(ui().GetAttribute(8));  // a 512 celebrated
    Seconds(0.6);
    ASSERT_TRUE(CloseAd());
    ASSERT_TRUE(Click("Canvas/RewardPanel/window/CloseBtn"));
    Seconds(0.5);
    Open();
    Seconds(0.3);  // the next interstitial loads
    const int deals = stage().deals();
    const int shots = SoundsNamed("BoxShot1");
    sound->ClearHistory();
    auto* input = world.FindObjectOfType<cubegame::InputManager>();

    ASSERT_TRUE(Click("Canvas/SetPanel/AgainBtn"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_GT(stage().deals(), deals) << "a new deal";
    EXPECT_FALSE(ui().isVisiblePanel);
    EXPECT_EQ(Showing(), platform::AdKind::Interstitial);
    EXPECT_FALSE(input->_start);
    EXPECT_TRUE(ui().isAgain) << "the continue stays used";
    EXPECT_EQ(prefs->GetString(cubegame::Memento::kPreferenceKey, ""), saved) << "the save stays";
    EXPECT_EQ(rewardPanel().hightMerge(), 512) << "the threshold stays";
    for (const auto& r : sound->history())
        EXPECT_NE(r.clip, "BGM") << "the music is not touched";
    Seconds(0.6);
    EXPECT_EQ(ui().GetCurrentScore(), 0);
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots) << "the tap shot nothing";
    Seconds(1.5);
    EXPECT_TRUE(input->_start) << "2 s later";
}

// Closing with a cube held since the settings button's press does not shoot it.
TEST_F(SetPanelFixture, ClosingDoesNotShootTheHeldCube) {
    StartAds();
    Open();  // the settings button's press took the waiting cube
    auto* input = world.FindObjectOfType<cubegame::InputManager>();
    ASSERT_NE(input->aimedCube(), nullptr);
    const int shots = SoundsNamed("BoxShot1");
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn"));
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots);
    EXPECT_FALSE(input->isIgnoreMouseUp);
    Shoot();
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots + 1) << "the next tap shoots";
}
