/*
 * Checks that hiding a parent object stops the updates of a component on its child, and that
 * showing the parent starts them again. The component counts its own Update calls, and frames are
 * driven by hand between the steps, so each step has an exact count to meet.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/FrameDriver.h"
#include "utilities/scene/SceneObjectExtensions.h"

using Tavrin::Utilities::SceneObjectExtensions;

namespace {

struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

TEST(SceneObjectExtensions, HideStopsAnObjectAndShowResumesIt) {
    engine::World world;
    engine::SceneObject& panel = world.CreateObject("Panel");
    engine::SceneObject& child = world.CreateObject("Child", &panel.transform());
    auto& counter = child.AddComponent<Counter>();
    testing_support::RunFrames(world, 1);
    ASSERT_EQ(counter.updates, 1) << "a shown object runs its components";

    SceneObjectExtensions::Hide(panel);
    EXPECT_FALSE(panel.activeSelf()) << "Hide deactivates the object itself";
    EXPECT_FALSE(child.activeInHierarchy()) << "hiding a panel hides what it holds";
    // Two frames pass, so a component still running would take the count from 1 to 3.
    testing_support::RunFrames(world, 2);
    EXPECT_EQ(counter.updates, 1) << "a hidden object's components do not run";

    SceneObjectExtensions::Show(panel);
    EXPECT_TRUE(child.activeInHierarchy()) << "Show makes what it holds active again";
    testing_support::RunFrames(world, 1);
    EXPECT_EQ(counter.updates, 2) << "a shown object's components run again";
}
