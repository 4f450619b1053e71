/*
 * Plays short scale and fade clips on a panel and its child and checks the pose they leave there.
 * A clip is stored under a trigger name, and setting that trigger starts it. Poses checked
 * straight after the call, with no frame run, show that the first pose is applied inside it; later
 * ones come from running the world for part of the clip or past its end.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"

using engine::AnimationClip;
using engine::AnimationTrack;
using testing_support::RunSeconds;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        cell = &scene.Panel("Cell", scene.root(), {0, 0}, {100, 100});
        face = &scene.Panel("NumberedCell", cell->transform(), {0, 0}, {90, 90});
        animator = &cell->gameObject().AddComponent<engine::Animator>();
        // A track takes a start value, an end value, a start time and a length in seconds. The
        // fade names the child it acts on; the scale names none and acts on the animator's own
        // object.
        animator->SetClip("Appear", {"Appear",
                                     {AnimationTrack::Scale(glm::vec3(0), glm::vec3(1), 0, 0.2f),
                                      AnimationTrack::Fade(0, 1, 0, 0.2f, {}, "NumberedCell")}});
        // Two tracks back to back: up to 1.2 in the first 0.1 s, down to 1 in the second.
        animator->SetClip("Merge",
                          {"Merge",
                           {AnimationTrack::Scale(glm::vec3(1), glm::vec3(1.2f), 0, 0.1f),
                            AnimationTrack::Scale(glm::vec3(1.2f), glm::vec3(1), 0.1f, 0.1f)}});
    }
    // One axis stands for all three, as the clips scale them alike.
    float Scale() const { return cell->transform().localScale().x; }

    ui_test::UiScene scene;
    engine::Image* cell = nullptr;
    engine::Image* face = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, AppearScalesUpAndFadesInFromItsFirstFrame) {
    animator->SetTrigger("Appear");
    EXPECT_EQ(Scale(), 0.0f) << "the first pose shows at once";
    EXPECT_EQ(face->color.a, 0.0f) << "the child's graphic starts transparent";
    RunSeconds(scene.world, 0.1);
    EXPECT_NEAR(Scale(), 0.5f, 0.03f) << "halfway, linear";
    // This makes 0.3 s in all against a clip of 0.2 s, so the end pose can be compared exactly.
    RunSeconds(scene.world, 0.2);
    EXPECT_EQ(Scale(), 1.0f) << "ends on its last pose";
    EXPECT_EQ(face->color.a, 1.0f) << "the child's graphic ends opaque";
    EXPECT_FALSE(animator->isPlaying()) << "and stops";
}

TEST_F(AnimatorTest, MergePopsAndSettlesAndATriggerRestartsTheClip) {
    animator->SetTrigger("Merge");
    RunSeconds(scene.world, 0.1);
    EXPECT_NEAR(Scale(), 1.2f, 0.02f) << "peak of the pop";
    animator->SetTrigger("Merge");
    EXPECT_EQ(Scale(), 1.0f) << "a new trigger starts the clip over";
    EXPECT_EQ(animator->playingTrigger(), "Merge") << "the restarted clip is the one playing";
    RunSeconds(scene.world, 0.3);
    EXPECT_EQ(Scale(), 1.0f) << "settled back";
}

TEST_F(AnimatorTest, TriggerWaitsWhileSwitchedOffAndUnknownTriggersWarn) {
    animator->SetEnabled(false);
    animator->SetTrigger("Appear");
    EXPECT_EQ(Scale(), 1.0f) << "a switched-off animator does not move";
    animator->SetEnabled(true);
    // No frame runs between switching on and this check, so enabling itself has to start the
    // remembered trigger.
    EXPECT_EQ(Scale(), 0.0f) << "the waiting trigger plays once it is on";
    engine::Log::Capture capture;
    animator->SetTrigger("Vanish");
    EXPECT_TRUE(capture.Contains("no trigger 'Vanish'")) << "an unknown trigger is reported";
}

// Rebinding the playing trigger (the game swaps a clip for a longer one) must not play the new
// tracks against the old clip's targets.
TEST_F(AnimatorTest, ReplacingThePlayingClipStopsItWhereItStood) {
    animator->SetTrigger("Merge");
    RunSeconds(scene.world, 0.05);
    const float stood = Scale();
    // The second track was a scale of the cell and is now a fade of the child, and there are three
    // tracks instead of two, so targets kept from the old clip would not match.
    animator->SetClip("Merge", {"Merge",
                                {AnimationTrack::Scale(glm::vec3(1), glm::vec3(2), 0, 0.1f),
                                 AnimationTrack::Fade(1, 0, 0, 0.1f, {}, "NumberedCell"),
                                 AnimationTrack::Scale(glm::vec3(2), glm::vec3(1), 0.1f, 0.1f)}});
    EXPECT_FALSE(animator->isPlaying()) << "the replaced clip stopped";
    RunSeconds(scene.world, 0.1);
    EXPECT_EQ(Scale(), stood) << "its pose stays until the trigger is set again";
    animator->SetTrigger("Merge");
    // At 0.1 s the first scale and the fade both end and the second scale begins, so the cell is
    // at its peak while the child is fully transparent.
    RunSeconds(scene.world, 0.1);
    EXPECT_NEAR(Scale(), 2.0f, 0.05f) << "the next trigger plays the new clip";
    EXPECT_EQ(face->color.a, 0.0f) << "with all of its tracks";
}

}  // namespace
