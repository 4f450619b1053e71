// Handles compare by target: two handles of one object are equal whether it lives or not, and a
// handle of a removed object never equals one of an object made later at the same address.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/LifeToken.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"

namespace {

// Anything with a life token can be held by a Ref; this one lets the test rebuild a target in the
// very storage of a dead one, which the allocator may or may not do for scene objects.
struct Target {
    engine::LifeTokenPtr life = std::make_shared<engine::LifeToken>();
    ~Target() { life->alive = false; }
    const engine::LifeTokenPtr& Life() const { return life; }
};

TEST(RefIdentity, AHandleOfARemovedTargetIsNotTheNewTargetAtItsAddress) {
    std::optional<Target> storage;
    storage.emplace();
    const engine::Ref<Target> old(&*storage);
    const engine::Ref<Target> oldCopy = old;
    storage.reset();
    storage.emplace();  // same address, new life
    const engine::Ref<Target> fresh(&*storage);

    ASSERT_FALSE(old.alive()) << "the first target was destroyed";
    ASSERT_TRUE(fresh.alive()) << "the new target lives";
    EXPECT_FALSE(old == fresh) << "a stale handle must not match the object now at its address";
    EXPECT_FALSE(old == &*storage) << "nor a pointer to it";
    EXPECT_TRUE(old == oldCopy) << "two handles of one destroyed target still match";
}

TEST(RefIdentity, HandlesOfOneSceneObjectMatchBeforeAndAfterItsRemoval) {
    engine::World world;
    engine::SceneObject& a = world.CreateObject("A");
    engine::SceneObject& b = world.CreateObject("B");
    const engine::Ref<engine::SceneObject> refA(a);
    const engine::Ref<engine::SceneObject> refA2(&a);
    const engine::Ref<engine::SceneObject> refB(b);
    EXPECT_TRUE(refA == refA2) << "two handles of one living object match";
    EXPECT_FALSE(refA == refB) << "handles of two objects differ";

    world.Destroy(a);
    testing_support::RunFrames(world, 1);
    ASSERT_FALSE(refA.alive()) << "the object was removed at the end of the frame";
    EXPECT_TRUE(refA == refA2) << "handles of one removed object still match";
    EXPECT_FALSE(refA == refB) << "a removed object's handle does not match a living one";
}

}  // namespace
