/*
 * Loses a game on a running world, then follows the panel that opens through its timed reveal, its
 * two buttons and the ads behind them. Each test calls StartAds first, then brings the panel up
 * with LoseGame when the timing matters or LoseAndReveal when the buttons must be ready to click.
 * A click on continue sets isViewAd, and the end of the video clears it and resumes the game with
 * isAgain set, which takes the continue button away at the next loss. Play-again clears isAgain
 * and deals afresh. Results are read from the scene, the sound history, the log and the stored
 * preferences.
 */
#include <optional>

#include "PanelFixture.h"
#include "cubegame/InputManager.h"
#include "cubegame/Memento.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/language/LanguageKey.h"

using cubegame::CubeItem;
using cubegame::CubeType;
using cubegame_test::PanelFixture;
using services::LanguageKey;

namespace {

// The object names do not match the roles: the continue button is AgainBtn and the play-again
// button is CloseBtn. The tip window has a CloseBtn of its own, so use the full paths rather than
// the last name.
constexpr const char* kPanel = "Canvas/EndPanel";
constexpr const char* kContinue = "Canvas/EndPanel/AgainBtn";
constexpr const char* kPlayAgain = "Canvas/EndPanel/CloseBtn";
constexpr const char* kTip = "Canvas/AdTipWindow";
constexpr const char* kTipClose = "Canvas/AdTipWindow/window/CloseBtn";

// Cubes are given by index and checked by number, where number = 2^(index + 1): index 1 is 4,
// index 5 is 64, index 6 is 128 and index 9 is 1024.
class EndPanelFixture : public PanelFixture {
protected:
    // Only these cubes on the board (numbers by index), resting far in the box on a grid wide
    // enough that none touches another or flies to a twin; the stage's number is taken from them
    // as at the start of a game.
    void Board(std::initializer_list<int> indices) {
        // The grid has three columns 4.5 apart and rows 7 apart. The fifth cube has i = 4, so
        // column 1 and row 1: x = -4.5 + 4.5 = 0 and z = 18 + 7 = 25.
        ClearBoard();
        int i = 0;
        for (int index : indices) {
            Place(index, {-4.5f + 4.5f * (i % 3), 1.25f, 18.0f + 7.0f * (i / 3)});
            ++i;
        }
        // The stage's number is taken last, once the new cubes are in place. A continue decides by
        // this number which cubes stay, so a value left from an earlier board would keep the wrong
        // ones.
        Frames(1);
        stage().UpdateHightScore();
    }
    // Shooting cubes are left out, so the result does not depend on what waits on the launch line.
    // Sorting makes it independent of the order of LiveCubes, and equal numbers stay as separate
    // entries, so a lost twin shows.
    std::vector<int> Numbers() {
        std::vector<int> out;
        for (auto* c : LiveCubes())
            if (c->cubeType() != CubeType::SHOOT) out.push_back(c->_cubeAttribute.number);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The path must lead to an object with a Graphic, since the component is used without a check.
    // This reads the graphic's own colour and says nothing about whether the object is shown.
    float Alpha(const std::string& path) {
        return Object(path).GetComponent<engine::Graphic>()->color.a;
    }
};

}  // namespace

// The opening and its reveal, step by step against the clock of the panel.
TEST_F(EndPanelFixture, TheRevealFollowsItsTimeline) {
    StartAds();
    prefs->SetInt("Score", 4321);
    // The stored best is set well above this game's 120, so the two texts end with different
    // numbers and a mix-up between them would show.
    ui().UpdateScoreText(120);
    Seconds(0.6);
    // Read before the loss, because the opening sets the background's alpha to 0 and the table
    // below needs the scene's value to compare with.
    const glm::vec4 bgColor = Object("Canvas/EndPanel/Bg").GetComponent<engine::Image>()->color;
    // Cleared just before the loss, so that the first entry in the history is the panel's own
    // first request and the jingle is counted from zero.
    sound->ClearHistory();

    LoseGame();
    Frames(1);
    EXPECT_TRUE(ui().isVisiblePanel) << "the board takes no aim under the panel";
    EXPECT_EQ(TextAt("Canvas/EndPanel/BestScoreText"), "") << "texts empty at opening";
    EXPECT_EQ(TextAt("Canvas/EndPanel/CurrentScoreText"), "")
        << "the current score is empty at opening too";
    EXPECT_EQ(TextAt("Canvas/EndPanel/AgainBtn/Text"), Tr(LanguageKey::Game_Continue))
        << "the continue button's label";
    EXPECT_EQ(TextAt("Canvas/EndPanel/CloseBtn/Text"), Tr(LanguageKey::Game_Again))
        << "the play-again button's label";
    EXPECT_EQ(TextAt("Canvas/EndPanel/AgainBtn/AdTipText"), Tr(LanguageKey::AdContinue))
        << "the continue button's ad tip";
    EXPECT_EQ(SoundsNamed("Success"), 1) << "the jingle";
    ASSERT_FALSE(sound->history().empty()) << "the opening makes sound requests";
    EXPECT_EQ(sound->history().front().kind, engine::NullAudioBackend::RequestKind::StopClip)
        << "the music stops first";

    // One sample of the panel's state. An alpha of -1 stands for a fade under way, whose exact
    // value is not checked.
    struct Moment {
        double at;  // seconds since the opening
        bool scores, continueBtn, playAgainBtn, winEffect;
        float bg, title, current, best;  // alpha
    };
    // The samples stand 0.05 s before or after a step, so each pair brackets it: 0.55 and 0.65
    // around the scores at 0.6 s, 2.55 and 2.65 around the win effect at 2.6 s, 3.05 and 3.15
    // around the buttons at 3.1 s. Keep the rows in rising time, as the loop runs the world by the
    // difference between neighbours.
    const Moment moments[] = {
        {0.05, false, false, false, false, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.55, false, false, false, false, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.65, true, false, false, false, -1, 0.0f, 0.0f, 0.0f},       // the background fades in
        {1.65, true, false, false, false, bgColor.a, -1, 0.0f, 0.0f},  // then the title
        {2.15, true, false, false, false, bgColor.a, 1.0f, -1, 0.0f},
        {2.55, true, false, false, false, bgColor.a, 1.0f, -1, 0.0f},
        {2.65, true, false, false, true, bgColor.a, 1.0f, 1.0f, -1},  // the win effect
        {3.05, true, false, false, true, bgColor.a, 1.0f, 1.0f, -1},
        {3.15, true, true, true, true, bgColor.a, 1.0f, 1.0f, 1.0f},  // the buttons
    };
    // The frame run after LoseGame already counts toward the panel's clock. The first step is
    // therefore 0.05 - 0.0167 = 0.033 s, about two frames.
    double now = 1.0 / 60.0;
    for (const Moment& m : moments) {
        Seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
        EXPECT_EQ(!TextAt("Canvas/EndPanel/BestScoreText").empty(), m.scores)
            << "the scores are written from 0.6 s on";
        EXPECT_EQ(Shown(kContinue), m.continueBtn) << "the continue button shows last, at 3.1 s";
        EXPECT_EQ(Shown(kPlayAgain), m.playAgainBtn)
            << "the play-again button shows last, at 3.1 s";
        EXPECT_EQ(Shown("Canvas/EndPanel/WinEffect"), m.winEffect)
            << "the win effect starts at 2.6 s";
        // -1: somewhere on its way in.
        const auto check = [&](const char* path, float want) {
            // A want of -1 sets a lower bound only, so a fade that has already finished passes
            // too. It is the later rows with a wanted 1.0 that check the end of a fade.
            const float a = Alpha(path);
            if (want < 0) {
                EXPECT_GT(a, 0.0f) << path << " has begun to fade in";
            } else {
                EXPECT_NEAR(a, want, 0.02f) << path;
            }
        };
        check("Canvas/EndPanel/Bg", m.bg);
        check("Canvas/EndPanel/Title", m.title);
        check("Canvas/EndPanel/CurrentScoreText", m.current);
        check("Canvas/EndPanel/BestScoreText", m.best);
    }
    // Both texts are compared after the whole timeline, so they also show that nothing overwrote
    // the scores once they were written.
    EXPECT_EQ(TextAt("Canvas/EndPanel/BestScoreText"), Tr(LanguageKey::Mini_BestScore) + " : 4321")
        << "the stored best score, read at the reveal";
    EXPECT_EQ(TextAt("Canvas/EndPanel/CurrentScoreText"),
              Tr(LanguageKey::Mini_CurrentScore) + " : 120")
        << "the score of this game, read at the reveal";
    EXPECT_EQ(Object("Canvas/EndPanel/Bg").GetComponent<engine::Image>()->color, bgColor)
        << "the background back to the scene's colour";
    EXPECT_EQ(SoundsNamed("Cheers"), 1) << "the win effect cheers once";
}

// A press and release under the open panel shoots nothing.
TEST_F(EndPanelFixture, APressUnderThePanelDoesNotShoot) {
    StartAds();
    LoseAndReveal();
    // Shots are compared with the count so far, since the history is not cleared here and may hold
    // earlier ones.
    const int shots = SoundsNamed("BoxShot1");
    CubeItem* waiting = ShootingCube();
    ASSERT_NE(waiting, nullptr) << "a cube waits on the launch line";
    const glm::vec3 at = waiting->transform().position();
    auto& input = world.Service<engine::Input>();
    // Press and release are queued a frame apart, as a real tap would arrive. The half second
    // after the release gives a shot time to sound and to move the cube.
    input.QueuePointerDown({270, 150});
    Frames(1);
    input.QueuePointerUp({270, 150});
    Seconds(0.5);
    EXPECT_EQ(SoundsNamed("BoxShot1"), shots) << "no shot is fired under the panel";
    EXPECT_EQ(waiting->transform().position(), at) << "the waiting cube stays on the line";
}

// Continue: one rewarded video, the board cleared to the start's highest cubes and half of them,
// a new shooting cube, the game saved; a second click while the video plays does nothing.
TEST_F(EndPanelFixture, ContinueAfterTheVideoClearsTheBoardAndSaves) {
    StartAds();
    Board({6, 5, 3, 1, 4, 5});  // 128 64 16 / 4 32 64: the start's highest is 128
    // This number sets the rule for the continue below: 128 and its half, 64, stay, while 32, 16
    // and 4 go.
    ASSERT_EQ(stage().number, 128) << "the stage's number is the board's highest";
    LoseAndReveal();
    // Checked after the loss and the reveal, so that any cube missing later was removed by the
    // continue and not by losing.
    ASSERT_EQ(Numbers(), (std::vector<int>{4, 16, 32, 64, 64, 128}))
        << "the board before the continue";
    ASSERT_TRUE(RewardedLoaded()) << "a rewarded video is ready";
    ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
    EXPECT_TRUE(endPanel().isViewAd()) << "the panel waits for the video's end";
    EXPECT_EQ(Showing(), platform::AdKind::Rewarded) << "the video plays over the panel";

    // The capture begins after the first click, so it holds only what the second one causes. A
    // second request to show a video would log kRewardedNotReady, because the first is already
    // playing.
    engine::Log::Capture capture;
    endPanel().AgainEvent();  // a second click, as the button under the card would take it
    Frames(2);
    EXPECT_EQ(capture.CountContaining(platform::AdmobManager::kRewardedNotReady), 0u)
        << "no second show is asked for";
    EXPECT_FALSE(Shown(kTip)) << "the second click opens no ad tip";
    EXPECT_TRUE(Shown(kPanel)) << "nothing happens before the video ends";

    // The panel and its flags are checked as soon as the ad closes, with no frame between. The
    // cubes are counted one frame later.
    ASSERT_TRUE(CloseAd()) << "the video ends and is closed";
    EXPECT_FALSE(Shown(kPanel)) << "the panel closes";
    EXPECT_FALSE(ui().isVisiblePanel) << "the board takes aim again after the continue";
    EXPECT_TRUE(ui().isAgain) << "the game is marked as continued";
    EXPECT_FALSE(endPanel().isViewAd()) << "the wait for the video is over";
    Frames(1);
    EXPECT_EQ(Numbers(), (std::vector<int>{64, 64, 128})) << "only 128s and 64s stay";
    EXPECT_NE(ShootingCube(), nullptr) << "and a new shooting cube";
    // A new Memento over the same preferences reads back what was stored rather than what the
    // stage holds in memory. The stage record must exist before the cubes are reloaded from it.
    cubegame::Memento saved(*prefs);
    ASSERT_TRUE(saved.GetStageInfo()) << "the game is saved";
    saved.ReloadStageInfo();
    std::vector<std::string> indices;
    // Entries can be empty and are skipped. The indices are stored as text and sorted as text,
    // which gives the numeric order here because each has one digit; "10" would come before "5".
    for (const auto& record : saved.GetCubesInfo())
        if (record) indices.push_back((*record)["cubeIndex"].get<std::string>());
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<std::string>{"5", "5", "6"}))
        << "the kept cubes, saved as they stand (the waiting cube is never saved)";
}

// A continue leaves exactly one cube waiting on the launch line, the new shooting cube, whatever
// the number of the cube that waited there when the game was lost (the start's highest, half of
// it, or another).
struct WaitingCase {
    // Also the last part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int waitingIndex;
};

// Looks for waiting cubes by their aim marker instead of their type, so a leftover cube on the
// line is found whatever type it has.
class ContinueWaitingFixture : public EndPanelFixture,
                               public ::testing::WithParamInterface<WaitingCase> {
protected:
    // A cube counts as waiting when it has a child AimSprite that is itself switched on; a cube
    // without that child does not wait.
    static bool Waits(const CubeItem& cube) {
        const engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
        return aim && aim->activeSelf();
    }
    std::vector<CubeItem*> WaitingCubes() {
        std::vector<CubeItem*> out;
        for (auto* c : LiveCubes())
            if (Waits(*c)) out.push_back(c);
        return out;
    }
};

// Builds a lost game with a chosen cube on the line: shoot once, keep just the cube that comes
// next, lay out a small board, then give the waiting cube its number.
TEST_P(ContinueWaitingFixture, OneCubeWaitsAfterAContinue) {
    StartAds();
    // A shot, so that the game's next cube is the one waiting.
    auto& input = world.Service<engine::Input>();
    input.QueuePointerDown({270, 300});
    Frames(1);
    input.QueuePointerUp({270, 300});
    Seconds(0.6);
    std::vector<CubeItem*> waiting = WaitingCubes();
    ASSERT_EQ(waiting.size(), 1u) << "the next cube waits on the line";
    CubeItem& next = *waiting.front();
    // The dealt cubes are cleared by hand here because ClearBoard, used by Board, is not told to
    // spare the waiting cube that this test needs.
    for (auto* c : LiveCubes())
        if (c != &next) world.Destroy(c->gameObject());
    Frames(1);
    const int board[] = {5, 4, 2};  // 64 32 8
    for (int i = 0; i < 3; ++i)
        Place(board[i], {-4.5f + 4.5f * i, 1.25f, 18.0f});
    // Setting the index alone is not enough; Reload applies it to the cube. Index 5 makes it a 64,
    // 4 a 32 and 1 a 4.
    next.numberIndex = GetParam().waitingIndex;
    next.Reload();
    Frames(1);
    // Set by hand to the highest of 64, 32 and 8, independent of the waiting cube's number. The
    // continue then keeps 64 and 32 and drops the 8.
    stage().number = 64;
    ASSERT_EQ(WaitingCubes().size(), 1u) << "only the next cube waits before the loss";

    LoseAndReveal();
    ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
    ASSERT_TRUE(CloseAd()) << "the video ends and is closed";
    Frames(1);
    waiting = WaitingCubes();
    ASSERT_EQ(waiting.size(), 1u) << "one cube waits on the line, not two";
    EXPECT_EQ(waiting.front()->cubeType(), CubeType::SHOOT) << "the continue's new shooting cube";
    EXPECT_EQ(Numbers(), (std::vector<int>{32, 64})) << "the board keeps its 64 and its 32";
    // A second cube could still arrive on a delay, as the next one does after a shot, so the line
    // is looked at again a second later.
    Seconds(1.0);
    EXPECT_EQ(WaitingCubes().size(), 1u) << "and no other cube comes to the line";
}

// With the stage at 64, index 5 equals the highest and index 4 its half, the two numbers a
// continue keeps on the board. Index 1 is a 4, which it removes, so both outcomes for the old
// waiting cube are covered.
INSTANTIATE_TEST_SUITE_P(WaitingNumbers, ContinueWaitingFixture,
                         ::testing::Values(WaitingCase{"TheHighest", 5},
                                           WaitingCase{"HalfTheHighest", 4},
                                           WaitingCase{"AnotherNumber", 1}),
                         [](const ::testing::TestParamInfo<WaitingCase>& info) {
                             return info.param.name;
                         });

// One continue per game; play-again brings it back.
TEST_F(EndPanelFixture, ContinueIsOfferedOncePerGame) {
    StartAds();
    LoseAndReveal();
    ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
    ASSERT_TRUE(CloseAd()) << "the video ends and is closed";
    ASSERT_FALSE(Shown(kPanel)) << "the continue closes the panel";
    Seconds(1.5);  // the next video loads meanwhile
    // activeSelf ignores the hidden parent, so it tells that the effect is still switched on. The
    // next opening has to switch it off, or it would show at once instead of at 2.6 s.
    ASSERT_TRUE(Object("Canvas/EndPanel/WinEffect").activeSelf())
        << "a continue hides the win effect with the panel only";

    // The next game over celebrates at 2.6 s again, not at the opening.
    const int cheers = SoundsNamed("Cheers");
    // LoseGame and not LoseAndReveal, to stop at 2.5 s, before the effect. The 0.7 s that follow
    // lead to 3.2 s, past both the effect at 2.6 s and the buttons at 3.1 s.
    LoseGame();
    Seconds(2.5);
    EXPECT_EQ(SoundsNamed("Cheers"), cheers) << "no cheer before 2.6 s on the second game over";
    EXPECT_FALSE(Shown("Canvas/EndPanel/WinEffect")) << "the win effect waits for 2.6 s again";
    Seconds(0.7);
    EXPECT_EQ(SoundsNamed("Cheers"), cheers + 1) << "the second game over cheers once at 2.6 s";
    EXPECT_FALSE(Shown(kContinue)) << "after one continue only play-again is offered";
    EXPECT_TRUE(Shown(kPlayAgain)) << "play-again is still offered";
    ASSERT_TRUE(Click(kPlayAgain)) << "the play-again button takes the click";
    EXPECT_FALSE(ui().isAgain) << "play-again clears the continued mark";
    // This test accepts play-again with or without an interstitial, but one that is showing must
    // be closed before the next game is lost.
    if (Showing()) {
        ASSERT_TRUE(CloseAd()) << "the play-again interstitial";
    }
    Seconds(1.5);

    LoseAndReveal();
    EXPECT_TRUE(Shown(kContinue)) << "a new game may be continued again";
}

// Play again: a new deal, the score back to 0, an interstitial, music, the reward threshold back
// to 256, the end line armed, the saved game emptied.
TEST_F(EndPanelFixture, PlayAgainStartsAFreshGame) {
    StartAds();
    ui().UpdateScoreText(500);
    stage().SaveGame();
    // Index 9 is 2^10 = 1024, which lifts hightMerge above its starting 256. Without this the
    // check for 256 after play-again would pass even if nothing were reset.
    rewardPanel().Reload(ui().GetAttribute(9));  // a 1024 celebrated
    Seconds(0.6);
    ASSERT_TRUE(CloseAd()) << "its interstitial";
    ASSERT_TRUE(Click("Canvas/RewardPanel/window/CloseBtn"))
        << "the reward panel's close button takes the click";
    ASSERT_EQ(rewardPanel().hightMerge(), 1024)
        << "the celebrated 1024 raised the reward threshold";
    Seconds(0.5);
    ASSERT_FALSE(cubegame::Memento(*prefs).BuildText().empty())
        << "a saved game exists before play-again";

    // Taken before the click and compared with greater-than, so the test does not depend on how
    // many deals came before.
    const int deals = stage().deals();
    LoseAndReveal();
    // Cleared after the reveal, so that music found in the history below was started by play-again
    // and not by an earlier game.
    sound->ClearHistory();
    ASSERT_TRUE(Click(kPlayAgain)) << "the play-again button takes the click";
    EXPECT_FALSE(Shown(kPanel)) << "play-again closes the panel";
    EXPECT_FALSE(Shown("Canvas/EndPanel/WinEffect")) << "the win effect is hidden";
    // The check above would also pass if just the panel were hidden. This one shows that the
    // effect itself is switched off, unlike after a continue.
    EXPECT_EQ(Object("Canvas/EndPanel/WinEffect").activeSelf(), false) << "put away";
    EXPECT_GT(stage().deals(), deals) << "a new deal";
    EXPECT_EQ(Showing(), platform::AdKind::Interstitial) << "an interstitial";
    EXPECT_EQ(rewardPanel().hightMerge(), 256) << "the reward threshold back to 256";
    EXPECT_FALSE(ui().isAgain) << "a fresh game is not a continued one";
    // The default "?" tells a missing key from an empty one: the key must still exist and hold an
    // empty text.
    EXPECT_EQ(prefs->GetString(cubegame::Memento::kPreferenceKey, "?"), "") << "no saved game";
    bool music = false;
    for (const auto& r : sound->history())
        music = music || (r.kind == engine::NullAudioBackend::RequestKind::PlayClip &&
                          r.clip == "BGM" && r.loop);
    EXPECT_TRUE(music) << "the music plays again, looping";
    Seconds(0.6);
    EXPECT_EQ(ui().GetCurrentScore(), 0) << "the score counted down";
    // The end line is armed again: its depth scan may open the panel.
    Place(0, {0.0f, 1.25f, -5.0f});
    // The end line is called directly after one frame, so the test does not wait for a cube to
    // roll to it. If play-again had left the line disarmed, the panel would stay closed.
    Frames(1);
    cubegame::EndLine::instance->End();
    EXPECT_TRUE(Shown(kPanel)) << "the armed end line opens the panel again";
}

// No rewarded video loaded: the tip opens, and the button works again once it is closed.
TEST_F(EndPanelFixture, WithoutAVideoTheTipOpensAndTheButtonStaysAlive) {
    StartAds(false);
    ASSERT_FALSE(RewardedLoaded()) << "no rewarded video is loaded";
    LoseAndReveal();
    // Two rounds, because the first alone would not show that the button survives a refusal. A
    // wait flag left set would make the second click do nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
        EXPECT_TRUE(Shown(kTip)) << "the ad tip window opens";
        EXPECT_FALSE(endPanel().isViewAd()) << "no video to wait for";
        EXPECT_TRUE(Shown(kPanel)) << "the panel stays as it was";
        Seconds(0.5);
        EXPECT_EQ(TextAt("Canvas/AdTipWindow/window/DescText"), Tr(LanguageKey::AdTip))
            << "the tip's text";
        ASSERT_TRUE(Click(kTipClose)) << "the tip's close button takes the click";
        EXPECT_FALSE(Shown(kTip)) << "the tip closes";
        Seconds(0.5);
    }
    // A video arrives: the same button now plays it.
    network->SetFill(platform::AdKind::Rewarded, true);
    platform::AdmobManager::instance().CreateAndLoadRewardedAd();
    Seconds(0.5);
    ASSERT_TRUE(RewardedLoaded()) << "the new video is loaded";
    ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
    EXPECT_EQ(Showing(), platform::AdKind::Rewarded) << "the new video plays";
}

// A loaded video that fails to show sends no "ViewAd": the button is given back and the tip says
// why nothing played; the next try plays the video and continues.
TEST_F(EndPanelFixture, AVideoThatFailsToShowGivesTheButtonBack) {
    StartAds();
    LoseAndReveal();
    // Unlike the case with no video, the ad is loaded and the click gets as far as showing it, so
    // the panel has to undo a wait that had already begun.
    network->SetFailShow(true);
    ASSERT_TRUE(RewardedLoaded()) << "the video is loaded before the failing show";
    ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
    Frames(2);
    EXPECT_EQ(Showing(), std::nullopt) << "nothing plays";
    EXPECT_FALSE(endPanel().isViewAd()) << "the panel no longer waits";
    EXPECT_TRUE(Shown(kTip)) << "the player is told";
    ASSERT_TRUE(Click(kTipClose)) << "the tip's close button takes the click";
    Seconds(0.5);

    // The tip was closed first and no new load is asked for by the test, so this checks that the
    // same button recovers without help.
    network->SetFailShow(false);
    ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
    ASSERT_EQ(Showing(), platform::AdKind::Rewarded) << "the second try plays the video";
    ASSERT_TRUE(CloseAd()) << "the video ends and is closed";
    EXPECT_FALSE(Shown(kPanel)) << "continued";
    EXPECT_TRUE(ui().isAgain) << "the game is marked as continued";
}

// "ViewAd" the panel did not ask for (another panel's video, or false) changes nothing.
TEST_F(EndPanelFixture, AViewAdItDidNotAskForChangesNothing) {
    StartAds();
    LoseAndReveal();
    auto& bus = Notification::NotificationCenter::Default();
    // Posted before any click, while isViewAd is still false, so a reward of true must not be
    // taken as this panel's own.
    bus.Post(services::NotificationKey::ViewRewardAd, true);
    Frames(1);
    EXPECT_TRUE(Shown(kPanel)) << "the panel did not ask";
    ASSERT_TRUE(Click(kContinue)) << "the continue button takes the click";
    // Now the panel is waiting, so the message is meant for it. The answer false ends the wait
    // without a continue, which leaves isAgain clear and the panel open.
    bus.Post(services::NotificationKey::ViewRewardAd, false);
    Frames(1);
    EXPECT_TRUE(Shown(kPanel)) << "false continues nothing";
    EXPECT_FALSE(endPanel().isViewAd()) << "but the wait is over";
    EXPECT_FALSE(ui().isAgain) << "a false reward continues nothing";
}
