/*
 * Checks a world's render scene service: the list of mesh renderers it keeps, and the camera it
 * picks, while objects are created, switched off and destroyed. Each test builds its own World and
 * asks the service again after a change. A destroy is followed by at least one frame before the
 * result is read.
 */
#include "engine/render/RenderScene.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/FrameDriver.h"

namespace {

using testing_support::RunFrames;

// Entries can outlive their renderer, so the null test comes before the call. The result can
// therefore be smaller than the list's size.
int LiveEnabled(const std::vector<engine::Ref<engine::MeshRenderer>>& list) {
    int n = 0;
    for (const auto& ref : list)
        if (ref && ref->isActiveAndEnabled()) ++n;
    return n;
}

TEST(RenderScene, RenderersJoinWhenEnabledAndDropOutWhenDestroyed) {
    engine::World world;
    auto& a = world.CreateObject("A");
    a.AddComponent<engine::MeshRenderer>();
    auto& b = world.CreateObject("B");
    b.AddComponent<engine::MeshRenderer>();
    auto& scene = world.Service<engine::RenderScene>();
    EXPECT_EQ(LiveEnabled(scene.meshes()), 2) << "both boxes registered on creation";

    b.SetActive(false);
    EXPECT_EQ(LiveEnabled(scene.meshes()), 1) << "an inactive object is not drawn";
    b.SetActive(true);
    EXPECT_EQ(scene.meshes().size(), 2u) << "re-enabling does not register twice";

    world.Destroy(a);
    RunFrames(world, 1);
    EXPECT_EQ(LiveEnabled(scene.meshes()), 1) << "the destroyed box reads as gone";
    // Pruning may lag behind the destroy: the entry has 41 frames in all to leave the list, and
    // until then it may stay as an empty reference.
    RunFrames(world, 40);
    EXPECT_EQ(scene.meshes().size(), 1u) << "dead entries are pruned";
}

TEST(RenderScene, MainCameraIsTheEnabledOneWithTheLowestDepth) {
    engine::World world;
    // The camera that must lose is created first, so creation order alone cannot give the expected
    // answer.
    auto& far = world.CreateObject("Far").AddComponent<engine::Camera>();
    far.depth = 5;
    auto& near = world.CreateObject("Near").AddComponent<engine::Camera>();
    near.depth = -1;
    auto& scene = world.Service<engine::RenderScene>();
    EXPECT_EQ(scene.mainCamera(), &near) << "lowest depth wins";
    near.SetEnabled(false);
    EXPECT_EQ(scene.mainCamera(), &far) << "a disabled camera draws nothing";
    // The near camera is still disabled here, so destroying this one leaves no candidate.
    world.Destroy(far.gameObject());
    RunFrames(world, 1);
    EXPECT_EQ(scene.mainCamera(), nullptr) << "no camera left";
}

}  // namespace
