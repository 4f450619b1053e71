#include "PlozarFixture.h"
#include "engine/physics/RigidBody.h"

using cubegame::CubeItem;
using cubegame_test::PlozarFixture;

TEST(CubeItem, SpawnIndexRangeFollowsTheLargestIndexOnTheBoard) {
    // largest index a -> exclusive upper bound of the new cube's index
    const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 2}, {5, 3},
                                         {6, 4}, {7, 5}, {8, 6}, {9, 7}, {15, 7}};
    for (auto [largest, limit] : table)
        EXPECT_EQ(CubeItem::SpawnIndexLimit(largest), limit) << "largest index " << largest;
}

TEST_F(PlozarFixture, FreshCubeDrawsWithinTheRangeAndPopsIn) {
    Build();
    Frames(1);
    // Each new cube is moved off the launch line at once, clear of the waiting one.
    for (int round = 0; round < 20; ++round) {
        engine::SceneObject& cube = stage().InstantiateCube();
        cube.transform().SetPosition({-4.0f + 0.4f * round, 1.25f, 12.0f + 3.0f * (round % 3)});
        cube.GetComponent<engine::RigidBody>()->SetKinematic(true);
        Frames(1);
        auto* item = cube.GetComponent<CubeItem>();
        EXPECT_LT(item->numberIndex, 3) << "the arrangement's largest index is small";
        EXPECT_LT(cube.transform().localScale().x, 2.5f) << "it pops in from nothing";
        world.Destroy(cube);
    }
    engine::SceneObject& cube = stage().InstantiateCube();
    cube.transform().SetPosition({0.0f, 1.25f, 12.0f});
    Seconds(0.5);
    EXPECT_NEAR(cube.transform().localScale().x, 2.5f, 1e-3f) << "it settles at 2.5";
    EXPECT_EQ(cube.name(), cube.GetComponent<CubeItem>()->_cubeAttribute.name)
        << "the cube takes its kind's name";
}

TEST_F(PlozarFixture, CubesComingBackAreSlowedToOneUnitPerSecond) {
    Build();
    Seconds(1.0);
    engine::SceneObject& cube = stage().InstantiateCube();
    cube.transform().SetPosition({0, 1.25f, 15});
    Frames(1);  // off the launch line, clear of the waiting cube
    auto* body = cube.GetComponent<engine::RigidBody>();
    body->SetVelocity({2.0f, 0.0f, -5.0f});
    Frames(1);
    EXPECT_GE(body->velocity().z, -1.0f - 1e-3f);
    EXPECT_NEAR(body->velocity().x, 2.0f, 0.5f) << "sideways speed is left alone";
}

TEST_F(PlozarFixture, MovingSidewaysHonoursTheWallFlags) {
    Build();
    Seconds(1.0);
    engine::SceneObject& cube = stage().InstantiateCube();
    cube.transform().SetPosition({0, 1.25f, 15});
    cube.GetComponent<engine::RigidBody>()->SetKinematic(true);
    Frames(1);
    auto* item = cube.GetComponent<CubeItem>();
    const float x0 = cube.transform().position().x;
    item->isCollisionLeft = true;
    item->Move(1, 10.0f);
    EXPECT_FLOAT_EQ(cube.transform().position().x, x0) << "blocked toward the left wall";
    item->Move(0, 10.0f);
    EXPECT_FALSE(item->isCollisionLeft) << "a frame without movement clears the flags";
    item->Move(1, 10.0f);
    EXPECT_LT(cube.transform().position().x, x0) << "direction 1 moves toward -x";
}
