/*
 * Checks two button components: one that plays the click sound through the audio service and one
 * that makes the button's scale pulse by tweens. The sound tests look at what the null backend
 * reports as sounding and at the log, while the pulse tests step the world by set times and read
 * the scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundFixture.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "services/sound/BtnClickSound.h"
#include "services/sound/BtnShockAnim.h"
#include "support/FrameDriver.h"

using services::BtnClickSound;
using services::BtnShockAnim;
using testing_support::RunFrames;
using testing_support::RunSeconds;

namespace {

class BtnClickSoundTest : public services_test::SoundFixture {};

TEST_F(BtnClickSoundTest, EveryClickPlaysTheClickSound) {
    auto& again = world.CreateObject("Again");
    auto& button = again.AddComponent<engine::Button>();
    again.AddComponent<BtnClickSound>();
    RunFrames(world, 1);
    // Both clicks come with no frame between them, so the two sounds still play when they are
    // counted.
    button.onClick.Invoke();
    button.onClick.Invoke();
    int clicks = 0;
    for (const auto& v : null->Sounding())
        clicks += v.clip == "btn" ? 1 : 0;
    EXPECT_EQ(clicks, 2) << "one click sound per click";
    EXPECT_EQ(button.onClick.listenerCount(), 1u) << "one handler per button";
}

TEST_F(BtnClickSoundTest, ObjectWithoutButtonIsLeftAlone) {
    world.CreateObject("Label").AddComponent<BtnClickSound>();
    engine::Log::Capture capture;
    RunFrames(world, 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u) << "no button, nothing to hook";
}

class BtnShockAnimTest : public ::testing::Test {
protected:
    BtnShockAnimTest() : button(world.CreateObject("Again")) {
        // A fixed seed makes the draws behind the pulse identifiers the same on each run.
        engine::Random::Seed(11);
        tweens = &engine::Tweens::Install(world);
    }
    float Scale() const { return button.transform().localScale().x; }

    // Must stay above button: members are initialised in declaration order, and button is created
    // from world.
    engine::World world;
    engine::SceneObject& button;
    engine::Tweens* tweens = nullptr;
};

TEST_F(BtnShockAnimTest, PulsesEndlesslyThroughItsThreeSteps) {
    auto& pulse = button.AddComponent<BtnShockAnim>();
    // One pulse lasts 1.2 s: up to 1.05 by 0.3 s, down to 0.95 by 0.9 s, then back to 1.0. The
    // marks at 1.5 and 2.1 s are 0.3 and 0.9 s into the second round.
    const struct {
        double at;
        float scale;
    } marks[] = {{0.3, 1.05f}, {0.9, 0.95f}, {1.2, 1.0f}, {1.5, 1.05f}, {2.1, 0.95f}};
    double elapsed = 0.0;
    for (const auto& m : marks) {
        RunSeconds(world, m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(Scale(), m.scale, 0.01f) << "scale at " << m.at << " s";
    }
    EXPECT_TRUE(tweens->IsTweening(pulse.pulseId())) << "the pulse never ends by itself";
    EXPECT_EQ(pulse.pulseId().rfind("Again", 0), 0u) << "the identifier starts with the name";
}

TEST_F(BtnShockAnimTest, DisablingFreezesThePulseAndEnablingDrawsANewIdentifier) {
    auto& pulse = button.AddComponent<BtnShockAnim>();
    // Half of the 0.3 s first step, so the scale is caught between 1.0 and 1.05.
    RunSeconds(world, 0.15);
    // Copied, because enabling again replaces the identifier.
    const std::string firstId = pulse.pulseId();
    pulse.SetEnabled(false);
    const float frozen = Scale();
    RunSeconds(world, 0.5);
    EXPECT_FALSE(tweens->IsTweening(firstId)) << "disabling kills the pulse";
    EXPECT_FLOAT_EQ(Scale(), frozen) << "the button keeps the scale it had";
    EXPECT_GT(frozen, 1.0f) << "halfway up the first step";

    pulse.SetEnabled(true);
    EXPECT_NE(pulse.pulseId(), firstId) << "a fresh identifier for the new pulse";
    EXPECT_TRUE(tweens->IsTweening(pulse.pulseId())) << "the new pulse runs";
    RunSeconds(world, 0.3);
    EXPECT_NEAR(Scale(), 1.05f, 0.01f) << "the new pulse starts from where the old one stopped";
}

TEST_F(BtnShockAnimTest, StoppingOneButtonLeavesAnotherPulsing) {
    auto& first = button.AddComponent<BtnShockAnim>();
    // Both objects are called Again, so the drawn part alone tells the identifiers apart.
    auto& other = world.CreateObject("Again").AddComponent<BtnShockAnim>();
    ASSERT_NE(first.pulseId(), other.pulseId()) << "same name, different draws";
    first.SetEnabled(false);
    EXPECT_TRUE(tweens->IsTweening(other.pulseId())) << "the other button's pulse runs on";
}

}  // namespace
