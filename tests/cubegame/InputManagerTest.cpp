#include "PlozarFixture.h"
#include "cubegame/EndLine.h"
#include "cubegame/InitItems.h"
#include "cubegame/InputManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "platform/ActivityInstall.h"
#include "platform/GameToSystem.h"
#include "platform/desktop/DesktopActivity.h"
#include "services/common/Common.h"
#include "services/sound/SoundManager.h"

using cubegame::CubeItem;
using cubegame::CubeType;
using cubegame_test::PlozarFixture;

namespace {

class ShootFixture : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        Seconds(1.5);  // the arrangement is in, the shooting cube waits
        input = &world.Service<engine::Input>();
        shooter = ShootingCube();
        ASSERT_NE(shooter, nullptr) << "a shooting cube waits after the entrance";
    }
    void Press(glm::vec2 p) {
        input->QueuePointerDown(p);
        Frames(1);
    }
    void MoveTo(glm::vec2 p) {
        input->QueuePointerMove(p);
        Frames(1);
    }
    void Release(glm::vec2 p) {
        input->QueuePointerUp(p);
        Frames(1);
    }
    cubegame::InputManager& manager() { return *world.FindObjectOfType<cubegame::InputManager>(); }
    int WaitingCubes() {
        int n = 0;
        for (auto* c : LiveCubes()) {
            const auto* aim = c->gameObject().Find("AimSprite");
            n += aim && aim->activeSelf() ? 1 : 0;
        }
        return n;
    }

    engine::Input* input = nullptr;
    CubeItem* shooter = nullptr;
};

// Runs an action after the same wait as the shot's next cube, from a sequence started in the same
// frame: both fall due in one frame. Started before the frame of the release, it runs just before
// the next cube in that frame; started from this component's Update, which comes after the input's,
// just after it.
struct SameFrameAction : engine::Component {
    std::function<void()> action;
    bool startInUpdate = false;
    std::int64_t ranInFrame = -1;
    void Update() override {
        if (!startInUpdate) return;
        startInUpdate = false;
        Begin();
    }
    void Begin() {
        engine::Ref<SameFrameAction> self(*this);
        world()
            .Service<engine::Tweens>()
            .CreateSequence()
            .AppendInterval(cubegame::InputManager::kNextCubeDelay)
            .OnComplete([self] {
                if (!self) return;
                self->ranInFrame = self->world().time().frameCount;
                if (self->action) self->action();
            });
    }
};

}  // namespace

TEST_F(ShootFixture, PressAndReleaseInPlaceShootsStraightAndTheNextCubeFollows) {
    const float x0 = shooter->transform().position().x;
    engine::Ref<CubeItem> shot(*shooter);
    Press({270, 300});
    Release({270, 300});
    EXPECT_TRUE(shot->isShoot) << "the released cube is shot";
    EXPECT_TRUE(shot->trailRenderer->enabled()) << "the trail is on for the flight";
    EXPECT_FALSE(shot->aimSprite->activeSelf()) << "the shot cube no longer shows its aim";
    EXPECT_EQ(SoundsNamed("BoxShot1"), 1) << "the shot sounds once";
    EXPECT_FALSE(world.FindByPath("Canvas/TipText")->activeSelf())
        << "the first shot hides the tip";
    Frames(3);
    const glm::vec3 v = shot->rigidbody()->velocity();
    EXPECT_GT(v.z, 15.0f) << "4500 for one step on mass 3 gives 30 units a second";
    EXPECT_NEAR(shot->transform().position().x, x0, 0.05f) << "no sideways move";
    EXPECT_EQ(WaitingCubes(), 0) << "nothing waits right after the shot";
    Seconds(0.5);
    EXPECT_EQ(WaitingCubes(), 1) << "half a second later a new cube waits";
}

TEST_F(ShootFixture, PressWithNoCubeOnTheLineTakesNothing) {
    Press({270, 300});
    Release({270, 300});
    Frames(2);
    Press({270, 300});  // within the 0.5 s after the shot: nothing waits
    EXPECT_EQ(manager().aimedCube(), nullptr) << "a press with nothing on the line takes no cube";
    Release({270, 300});
    EXPECT_EQ(SoundsNamed("BoxShot1"), 1) << "the release does nothing";
}

TEST_F(ShootFixture, OnePixelPerFrameNeverMovesTheCube) {
    const float x0 = shooter->transform().position().x;
    Press({270, 300});
    for (int i = 1; i <= 30; ++i)
        MoveTo({270.0f + i, 300});
    EXPECT_NEAR(shooter->transform().position().x, x0, 1e-4f) << "below the 2 pixel threshold";
    for (int i = 1; i <= 10; ++i)
        MoveTo({300.0f + 5 * i, 300});
    EXPECT_GT(shooter->transform().position().x, x0 + 0.5f) << "pointer right moves the cube to +x";
}

TEST_F(ShootFixture, IgnoredReleaseDoesNotShoot) {
    manager().isIgnoreMouseUp = true;
    Press({270, 300});
    Release({270, 300});
    EXPECT_FALSE(manager().isIgnoreMouseUp) << "the flag is cleared";
    EXPECT_EQ(SoundsNamed("BoxShot1"), 0) << "an ignored release shoots nothing";
    Press({270, 300});
    Release({270, 300});
    EXPECT_EQ(SoundsNamed("BoxShot1"), 1) << "the following release shoots";
}

TEST_F(ShootFixture, AnOpenPanelFreezesTheInput) {
    Press({270, 300});
    ui().isVisiblePanel = true;
    Release({270, 300});
    EXPECT_EQ(SoundsNamed("BoxShot1"), 0) << "no shot under an open panel";
    EXPECT_NE(manager().aimedCube(), nullptr) << "a cube taken before the panel opened stays taken";
}

TEST_F(ShootFixture, AShotDuringTheOpeningGetsNoFollowUpCube) {
    Press({270, 300});
    Release({270, 300});
    Seconds(0.3);
    stage().ReloadGame();  // a new game deals an arrangement while the shot's follow-up is due
    Seconds(0.25);         // the follow-up fell due 0.5 s after the shot, mid-entrance
    ASSERT_NE(world.FindObjectOfType<cubegame::InitItems>(), nullptr)
        << "the new game's entrance is running";
    EXPECT_EQ(WaitingCubes(), 0) << "the input makes no cube during the entrance";
    Seconds(1.0);
    EXPECT_NE(ShootingCube(), nullptr) << "the arrangement's end supplies the shooting cube";
    EXPECT_EQ(WaitingCubes(), 1) << "only the one cube waits";
}

// A new game or a continue in the very frame the shot's next cube falls due: afterwards exactly one
// cube waits on the line, and play goes on.
TEST_F(ShootFixture, ADealInTheFrameTheNextCubeFallsDueLeavesOneWaitingCube) {
    enum class Deal { None, NewGame, Continue };
    struct Case {
        const char* name;
        Deal deal;
        bool beforeTheNextCube;
    };
    const Case cases[] = {
        {"no deal: the next cube comes in that frame", Deal::None, true},
        {"new game just before the next cube", Deal::NewGame, true},
        {"new game just after the next cube", Deal::NewGame, false},
        {"continue just before the next cube", Deal::Continue, true},
        {"continue just after the next cube", Deal::Continue, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WaitingCubes(), 1) << c.name << ": one cube waits before the shot";
        auto& timer = world.CreateObject("SameFrame").AddComponent<SameFrameAction>();
        timer.action = [&, deal = c.deal] {
            if (deal == Deal::NewGame) stage().ReloadGame();
            if (deal == Deal::Continue) cubegame::EndLine::instance->DestroyTriggerCube();
        };
        Press({270, 300});
        input->QueuePointerUp({270, 300});
        if (c.beforeTheNextCube) {
            timer.Begin();
        } else {
            timer.startInUpdate = true;
        }
        Frames(1);
        ASSERT_EQ(SoundsNamed("BoxShot1"), 1) << c.name << ": the shot went";
        std::int64_t firstWaitFrame = -1;
        for (int f = 0; f < 40 && firstWaitFrame < 0; ++f) {
            Frames(1);
            if (WaitingCubes() > 0) firstWaitFrame = world.time().frameCount;
        }
        ASSERT_GT(timer.ranInFrame, 0) << c.name;
        if (c.deal == Deal::None) {
            EXPECT_EQ(firstWaitFrame, timer.ranInFrame)
                << "the timer falls due in the very frame of the next cube";
        }
        Seconds(1.5);  // past any opening arrangement
        EXPECT_EQ(WaitingCubes(), 1) << c.name;
        // And play goes on: the next shot gets its follow-up.
        sound->ClearHistory();
        Press({270, 300});
        Release({270, 300});
        EXPECT_EQ(SoundsNamed("BoxShot1"), 1) << c.name << ": the waiting cube can be shot";
        Seconds(0.6);
        EXPECT_EQ(WaitingCubes(), 1) << c.name << ": and the next one follows";
        world.Destroy(timer.gameObject());
        sound->ClearHistory();
        Seconds(1.0);
    }
}

// The vibration switch, end to end: a shot vibrates for 1 ms when it is on and not at all when it
// is off; the desktop's activity answers the request with a debug line, kept off the console.
TEST_F(ShootFixture, AShotVibratesOnlyWhileVibrationIsSwitchedOn) {
    using platform::GameToSystem;
    const platform::ActivityInstall desktop(std::make_shared<platform::DesktopActivity>(world));
    for (const bool on : {false, true, false}) {
        services::Common::isVibration = on;
        engine::Log::Capture capture;
        const int before = GameToSystem::vibrationCount();
        Press({270, 300});
        Release({270, 300});
        ASSERT_EQ(capture.CountContaining("startVibrator"), on ? 1u : 0u) << "switch " << on;
        EXPECT_EQ(GameToSystem::vibrationCount() - before, on ? 1 : 0) << "switch " << on;
        if (on) {
            EXPECT_EQ(capture.lines().back().text, "startVibrator 1 ms")
                << "the activity's vibration line";
            EXPECT_EQ(capture.lines().back().level, engine::LogLevel::Debug)
                << "a vibration per shot is no news for the console";
        }
        Seconds(0.6);  // the next cube waits
    }
    services::Common::isVibration = true;
}

// A cube that came back behind the end line rests beside the launch line; the waiting cube, slid
// into it, merges with it before it is shot. The line gets its next cube as after a shot, so the
// game never stands without a cube to shoot.
TEST_F(ShootFixture, AWaitingCubeMergedBeforeItsShotIsFollowedByANewOne) {
    CubeItem& behind = Place(shooter->numberIndex, {3.4f, 1.25f, 0.0f});
    Frames(1);
    ASSERT_TRUE(cubegame::EndLine::IsSettled(behind)) << "a settled cube, as a bounced one is";
    engine::Ref<CubeItem> waiting(*shooter);
    Press({270, 300});
    glm::vec2 pointer{270, 300};
    int frames = 0;
    while (waiting && frames++ < 60) {
        pointer.x += 6.0f;  // to the right: the cube slides toward +x
        MoveTo(pointer);
    }
    ASSERT_FALSE(waiting) << "the waiting cube merged into the one beside it";
    EXPECT_EQ(WaitingCubes(), 0) << "for now nothing waits";
    Release(pointer);
    EXPECT_EQ(WaitingCubes(), 0) << "the release of a cube merged away shoots nothing";
    Seconds(0.5);
    ASSERT_EQ(WaitingCubes(), 1) << "half a second later a new cube waits, as after a shot";
    Seconds(3.0);
    EXPECT_EQ(WaitingCubes(), 1) << "and only the one";
}

// A merge removes the taken cube in the physics step; a release later in that frame must not shoot
// it as well, or the line would get a second next cube beside the merge's.
TEST_F(ShootFixture, AReleaseInTheFrameTheTakenCubeIsRemovedShootsNothing) {
    Press({270, 300});
    ASSERT_EQ(manager().aimedCube(), shooter) << "the press took the waiting cube";
    world.Destroy(shooter->gameObject());  // as the merge's step does, before the frame's Update
    Release({270, 300});
    EXPECT_EQ(SoundsNamed("BoxShot1"), 0) << "no shot of a removed cube";
    Seconds(0.6);
    EXPECT_EQ(WaitingCubes(), 0) << "and no next cube for it";
}

// A press takes the first cube near the launch line, which need not be the waiting one; its shot's
// next cube then arrives beside the cube still waiting, and the two, of one kind, merge. Both
// waiting cubes go in one merge; the line gets one new cube, not none and not two.
TEST_F(ShootFixture, TwoWaitingCubesMergedTogetherAreFollowedByOneNewOne) {
    shooter->transform().SetPosition({-2.4f, 1.25f, 0.0f});
    engine::SceneObject& next = stage().InstantiateCube();
    auto* arrived = next.GetComponent<CubeItem>();
    arrived->isInitCube = true;  // of the waiting cube's kind, as the draw may well give
    arrived->numberIndex = shooter->numberIndex;
    arrived->Reload();
    next.Find("AimSprite")->SetActive(true);
    engine::Ref<CubeItem> first(*shooter), second(*arrived);
    Frames(1);
    ASSERT_EQ(WaitingCubes(), 2) << "both cubes wait on the line";
    for (int i = 0; i < 30 && (first || second); ++i)
        Frames(1);
    ASSERT_FALSE(first || second) << "the two touching waiting cubes merged";
    EXPECT_EQ(WaitingCubes(), 0) << "nothing waits right after the merge";
    Seconds(0.5);
    EXPECT_EQ(WaitingCubes(), 1) << "one new cube on the line";
    Seconds(2.0);
    EXPECT_EQ(WaitingCubes(), 1) << "no other cube comes to the line";
}
