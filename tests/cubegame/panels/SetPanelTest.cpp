/*
 * Clicks through the settings panel by scene path and checks what each click does to the rest of
 * the game. A click travels from the toggle or button to a flag in the sound service or in Common,
 * and the tests read the effect at the far end: the null audio backend's history and sounding
 * voices, the vibration count, the board's aim and the ad on screen. StartAds comes first in each
 * test, and an interstitial raised by an opening is closed before the panel's own buttons are
 * pressed. The vibration flag and count are static, so a test has to leave the flag on and compare
 * counts against an earlier reading.
 */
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

// Paths run from the canvas down, and the helpers find objects by them, so renaming or moving a
// node in the scene means changing these too.
constexpr const char* kPanel = "Canvas/SetPanel";
constexpr const char* kMusic = "Canvas/SetPanel/MusicToggle";
constexpr const char* kSound = "Canvas/SetPanel/SoundToggle";
constexpr const char* kVibration = "Canvas/SetPanel/VibrationToggle";

class SetPanelFixture : public PanelFixture {
protected:
    // The assertions here return from Open alone, not from the calling test, which then goes on
    // with the panel in whatever state it reached.
    void Open() {
        ASSERT_TRUE(Click("Canvas/SetBtn")) << "the settings button";
        ASSERT_TRUE(Shown(kPanel)) << "the settings button opens the panel";
        // Once an ad is closed the next one needs time to load, so an opening that follows soon
        // after may show none; the close is therefore conditional.
        if (Showing()) {
            ASSERT_TRUE(CloseAd()) << "the opening's interstitial";
        }
    }
    bool IsOn(const char* path) { return Object(path).GetComponent<engine::Toggle>()->isOn(); }
    // Asks for a looping voice, so a BGM voice that would end at its length does not count as
    // music.
    bool MusicSounds() {
        for (const auto& v : sound->Sounding())
            if (v.clip == "BGM" && v.loop) return true;
        return false;
    }
    // One shot, as the player makes it: its sound is an effect.
    void Shoot() {
        auto& input = world.Service<engine::Input>();
        input.QueuePointerDown({270, 200});
        // The frame between press and release lets the input take the waiting cube first; the
        // release at the same point then shoots it.
        Frames(1);
        input.QueuePointerUp({270, 200});
        Seconds(0.7);
    }
    // Counts requests in the history rather than voices still sounding, so a short effect that has
    // already ended is still found. The count runs from the last ClearHistory, which callers use
    // to isolate one shot.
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
    // Started after StartAds and before the loop, so the final count of 2 covers just the ads
    // opened by the two passes.
    engine::Log::Capture capture;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        ASSERT_TRUE(Click("Canvas/SetBtn")) << "the settings button takes the click";
        EXPECT_TRUE(Shown(kPanel)) << "the panel opens";
        EXPECT_TRUE(ui().isVisiblePanel) << "the board takes no aim under the panel";
        EXPECT_EQ(Showing(), platform::AdKind::Interstitial)
            << "each opening asks for an interstitial";
        ASSERT_TRUE(CloseAd()) << "the interstitial is closed";
        ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn")) << "the quit button takes the click";
        EXPECT_FALSE(Shown(kPanel)) << "the panel closes";
        EXPECT_FALSE(ui().isVisiblePanel) << "the board takes aim again";
        Seconds(0.5);  // the next interstitial loads
    }
    EXPECT_EQ(capture.CountContaining("HandleInterstitialOpened"), 2u) << "two openings, two ads";
}

// Expected texts are looked up through the same keys the panel should use, not written out, so the
// test does not depend on the wording of a translation.
TEST_F(SetPanelFixture, CaptionsComeFromTheLanguageTable) {
    StartAds();
    Open();
    EXPECT_EQ(TextAt("Canvas/SetPanel/AgainBtn/Text"), Tr(LanguageKey::Game_Again))
        << "the new-game button's label";
    EXPECT_EQ(TextAt("Canvas/SetPanel/QuitBtn/Text"), Tr(LanguageKey::Continue))
        << "the quit button's label";
    EXPECT_EQ(TextAt("Canvas/SetPanel/MusicToggle/Label"), Tr(LanguageKey::Music))
        << "the music switch's label";
    EXPECT_EQ(TextAt("Canvas/SetPanel/SoundToggle/Label"), Tr(LanguageKey::Sound))
        << "the sound switch's label";
    EXPECT_EQ(TextAt("Canvas/SetPanel/VibrationToggle/Label"), Tr(LanguageKey::Vibration))
        << "the vibration switch's label";
    EXPECT_EQ(TextAt("Canvas/SetPanel/Title"), Tr(LanguageKey::Set)) << "the panel's title";
    // The settings button itself is its gear icon (PanelIconsTest).
    EXPECT_EQ(Object("Canvas/SetBtn").Find("Text"), nullptr) << "no caption on the gear";
}

// Sound off silences the effects and leaves the music; music off stops the music and leaves the
// effects; music on again starts it from its beginning.
TEST_F(SetPanelFixture, SoundAndMusicSwitchApart) {
    StartAds();
    ASSERT_TRUE(MusicSounds()) << "the music plays from the start";
    EXPECT_TRUE(IsOn(kMusic)) << "the music switch is on while the music plays";
    Open();
    // Relies on the flags being on when the test begins; a flag left off by an earlier test would
    // show up here.
    EXPECT_TRUE(IsOn(kSound) && IsOn(kMusic) && IsOn(kVibration)) << "all on at launch";

    ASSERT_TRUE(Click(kSound)) << "the sound switch takes the click";
    EXPECT_TRUE(soundService().isSoundMute) << "the sound switch mutes the effects";
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn")) << "the quit button takes the click";
    // Drops the requests made so far, so the next count sees this one shot alone.
    sound->ClearHistory();
    Shoot();
    EXPECT_EQ(EffectRequests("BoxShot1"), 0) << "sound off: no effect sounds";
    EXPECT_TRUE(MusicSounds()) << "while the music goes on";

    Open();
    // A second click on the same switch undoes the first, so the effects are on again before the
    // music goes off; the two mutes are never on together in this test.
    ASSERT_TRUE(Click(kSound)) << "the sound switch takes the click";
    ASSERT_TRUE(Click(kMusic)) << "the music switch takes the click";
    EXPECT_TRUE(soundService().isBGMMute()) << "the music switch mutes the music";
    EXPECT_FALSE(MusicSounds()) << "music off stops it at once";
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn")) << "the quit button takes the click";
    sound->ClearHistory();
    Shoot();
    EXPECT_EQ(EffectRequests("BoxShot1"), 1) << "the effects still sound";
    EXPECT_FALSE(MusicSounds()) << "the music stays off after the panel closes";

    Open();
    // Time passes with the music off so that a restart can be told from a resume. The first Shoot
    // alone let the music run at least 0.7 s, so a voice that carried on from its old place would
    // read 0.7 s or more, far above the 0.1 s limit below.
    Seconds(1.0);
    ASSERT_TRUE(Click(kMusic)) << "the music switch takes the click";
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
    ASSERT_TRUE(Click(kVibration)) << "the vibration switch takes the click";
    EXPECT_FALSE(services::Common::isVibration) << "the switch turns the vibration flag off";
    EXPECT_FALSE(IsOn(kVibration)) << "the switch shows the flag off";
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn")) << "the quit button takes the click";
    // The count is a running total, so both checks are relative to it: the shot with vibration off
    // must leave it at before, and the later one with vibration on must bring it to before + 1.
    const int before = platform::GameToSystem::vibrationCount();
    Shoot();
    EXPECT_EQ(platform::GameToSystem::vibrationCount(), before) << "no vibration";
    Open();
    ASSERT_TRUE(Click(kVibration)) << "the vibration switch takes the click";
    EXPECT_TRUE(services::Common::isVibration) << "the switch turns the vibration flag on again";
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn")) << "the quit button takes the click";
    Shoot();
    EXPECT_EQ(platform::GameToSystem::vibrationCount(), before + 1)
        << "vibration on again: the shot vibrates once";
}

// The switches show the flags as they stand when the panel first opens (they live for the
// process, across scene loads).
TEST_F(SetPanelFixture, TheSwitchesShowTheFlagsAtTheFirstOpening) {
    StartAds();
    // Both flags are changed before Open because the switches take their state at the first
    // opening.
    soundService().isSoundMute = true;
    services::Common::isVibration = false;
    Open();
    EXPECT_FALSE(IsOn(kSound)) << "the sound switch shows the muted sound";
    EXPECT_TRUE(IsOn(kMusic)) << "the music switch shows the music on";
    EXPECT_FALSE(IsOn(kVibration)) << "the vibration switch shows the vibration off";
    EXPECT_TRUE(soundService().isSoundMute) << "showing a flag does not change it";
    EXPECT_FALSE(services::Common::isVibration) << "showing the vibration flag does not change it";
    // Puts the static flag back; otherwise it would stay off for tests that run later in the same
    // process and expect vibration on.
    services::Common::isVibration = true;
}

// A new game from the settings: a new deal with the score counting down and an interstitial;
// the continue already used, the saved game and the reward threshold stay; the release of the
// tap does not shoot.
TEST_F(SetPanelFixture, ANewGameFromTheSettingsKeepsTheContinueUsed) {
    StartAds();
    // Gives the score something to count down from; starting at 0, the check for 0 at the end
    // would prove nothing.
    ui().UpdateScoreText(300);
    ui().isAgain = true;  // this game was continued once
    stage().SaveGame();
    const std::string saved = prefs->GetString(cubegame::Memento::kPreferenceKey, "");
    ASSERT_FALSE(saved.empty()) << "the game is saved before the new game";
    // Entry 8 is 2 << 8 = 512, which is above the starting threshold of 256, so the panel opens
    // and the threshold rises to 512.
    rewardPanel().Reload(ui().GetAttribute(8));  // a 512 celebrated
    // The reward panel's interstitial comes half a second after it opens, so 0.6 s is just enough
    // for it to be there to close.
    Seconds(0.6);
    ASSERT_TRUE(CloseAd()) << "the reward panel's interstitial is closed";
    ASSERT_TRUE(Click("Canvas/RewardPanel/window/CloseBtn"))
        << "the reward panel's close button takes the click";
    // Lets the reward panel's 0.4 s closing animation end before the settings are opened.
    Seconds(0.5);
    Open();
    // Open may have used up the loaded ad; without this wait the new game could find none to show.
    Seconds(0.3);  // the next interstitial loads
    const int deals = stage().deals();
    const int shots = SoundsNamed("BoxShot1");
    // From here on a BGM request in the history can come only from the new game, which is how the
    // loop below shows that the music was left alone.
    sound->ClearHistory();
    auto* input = world.FindObjectOfType<cubegame::InputManager>();

    ASSERT_TRUE(Click("Canvas/SetPanel/AgainBtn")) << "the new-game button takes the click";
    EXPECT_FALSE(Shown(kPanel)) << "the panel closes";
    EXPECT_GT(stage().deals(), deals) << "a new deal";
    EXPECT_FALSE(ui().isVisiblePanel) << "the board takes aim again";
    EXPECT_EQ(Showing(), platform::AdKind::Interstitial) << "a new game asks for an interstitial";
    EXPECT_FALSE(input->_start) << "the input waits before taking shots again";
    EXPECT_TRUE(ui().isAgain) << "the continue stays used";
    // Comparing the whole stored string shows that the new game neither erases the save nor writes
    // over it.
    EXPECT_EQ(prefs->GetString(cubegame::Memento::kPreferenceKey, ""), saved) << "the save stays";
    EXPECT_EQ(rewardPanel().hightMerge(), 512) << "the threshold stays";
    for (const auto& r : sound->history())
        EXPECT_NE(r.clip, "BGM") << "the music is not touched";
    Seconds(0.6);
    EXPECT_EQ(ui().GetCurrentScore(), 0) << "the score counted down to 0";
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots) << "the tap shot nothing";
    // Together with the 0.6 s above this makes 2.1 s since the click, just past the 2 s for which
    // the input holds back shots.
    Seconds(1.5);
    EXPECT_TRUE(input->_start) << "2 s later";
}

// Closing with a cube held since the settings button's press does not shoot it.
TEST_F(SetPanelFixture, ClosingDoesNotShootTheHeldCube) {
    StartAds();
    Open();  // the settings button's press took the waiting cube
    auto* input = world.FindObjectOfType<cubegame::InputManager>();
    // Without a held cube the checks below would pass trivially, so the test stops here if the
    // press took none.
    ASSERT_NE(input->aimedCube(), nullptr) << "the settings button's press took the waiting cube";
    const int shots = SoundsNamed("BoxShot1");
    ASSERT_TRUE(Click("Canvas/SetPanel/QuitBtn")) << "the quit button takes the click";
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots) << "closing the panel shoots nothing";
    // A flag left set would swallow the release of the next tap, and the Shoot below would then
    // add no shot.
    EXPECT_FALSE(input->isIgnoreMouseUp) << "closing leaves no release to swallow later";
    Shoot();
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots + 1) << "the next tap shoots";
}
