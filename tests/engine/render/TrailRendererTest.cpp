/*
 * Drives an object along x and checks which points its trail keeps. The object gains one unit per
 * frame from x = 0, so a point's x is also the number of the move that laid it, and the assertions
 * read the age and order of points from that. Points leave in two ways, by growing older than the
 * trail's time or by being pushed out of a full ring, and each test sets the time to bring out the
 * case it wants.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/FrameDriver.h"

namespace {

using testing_support::RunFrames;

class TrailFixture : public ::testing::Test {
protected:
    engine::World world;
    engine::SceneObject& mover = world.CreateObject("Mover");
    engine::TrailRenderer& trail = mover.AddComponent<engine::TrailRenderer>();

    // Moves one unit along x per frame for that many frames.
    void Move(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The position changes before the frame runs, so that frame lays its point at the new
            // place: the first point is at x = 1, not 0.
            auto p = mover.transform().localPosition();
            mover.transform().SetLocalPosition(p + glm::vec3(1, 0, 0));
            RunFrames(world, 1);
        }
    }
};

TEST_F(TrailFixture, PointsFollowThePathAndExpireAfterTheTime) {
    trail.time = 0.25f;  // 15 frames
    Move(10);
    ASSERT_EQ(trail.pointCount(), 10u) << "one point per frame of movement";
    EXPECT_FLOAT_EQ(trail.point(9).position.x, 10.0f) << "the newest point is where the object is";
    EXPECT_LT(trail.Age(trail.point(9)), trail.Age(trail.point(0))) << "older points are older";
    Move(30);
    // One point more than the 15 frames is allowed, for a point right at the age limit. After 40
    // moves the oldest may thus be at x = 24.
    EXPECT_LE(trail.pointCount(), 16u) << "points older than the trail's time are gone";
    EXPECT_GE(trail.point(0).position.x, 40.0f - 16.0f) << "what is left is the recent path";
}

TEST_F(TrailFixture, StandingStillLaysNoPointsAndTheTrailFades) {
    trail.time = 0.2f;
    Move(5);
    // 30 frames are 0.5 s, well past the 0.2 s a point lasts.
    RunFrames(world, 30);
    EXPECT_LE(trail.pointCount(), 1u)
        << "a still object's trail fades to the one point where it stands, which draws nothing";
}

TEST_F(TrailFixture, NotEmittingStopsNewPointsAndClearForgetsThePath) {
    // Ten seconds are 600 frames, so none of the five points expires during this test and the
    // count depends on emitting alone.
    trail.time = 10.0f;
    Move(5);
    trail.emitting = false;
    Move(5);
    EXPECT_EQ(trail.pointCount(), 5u) << "no points while not emitting";
    trail.Clear();
    EXPECT_EQ(trail.pointCount(), 0u) << "Clear forgets the path";
}

TEST_F(TrailFixture, ALongPathKeepsTheNewestPointsInItsRing) {
    trail.time = 100.0f;
    // The moves lay points at x = 1 up to kMaxPoints + 20. The first 20 are pushed out, which
    // leaves 21 as the oldest.
    Move(static_cast<int>(engine::TrailRenderer::kMaxPoints) + 20);
    ASSERT_EQ(trail.pointCount(), engine::TrailRenderer::kMaxPoints) << "the ring is full";
    EXPECT_FLOAT_EQ(trail.point(trail.pointCount() - 1).position.x,
                    static_cast<float>(engine::TrailRenderer::kMaxPoints + 20))
        << "the newest point survives";
    EXPECT_FLOAT_EQ(trail.point(0).position.x, 21.0f) << "the oldest made room";
}

}  // namespace
