// The entrance of an opening arrangement on its own, in a plain world: when its completion comes
// for a given number of items, and that the completion action is the last one given and runs once.
#include <gtest/gtest.h>

#include <vector>

#include "cubegame/InitItems.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "support/FrameDriver.h"

namespace {

// The world here has tweens and no scene, sound or input, so the entrance is tested apart from the
// stage. Each test gets its own fixture object and with it a new world.
class EntranceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Tweens::Install(world);
    }
    // The echo switch is not part of the world and would otherwise stay off for the tests that
    // follow.
    void TearDown() override { engine::Log::SetEcho(true); }

    // An arrangement of `count` items lined up along x, none with a rigid body.
    cubegame::InitItems& Arrangement(int count) {
        engine::SceneObject& root = world.CreateObject("Arrangement");
        std::vector<engine::Ref<engine::SceneObject>> items;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& item = world.CreateObject("Item", &root.transform());
            item.transform().SetPosition({static_cast<float>(i), 1.0f, 5.0f});
            items.emplace_back(item);
        }
        // The component is added last, when its items exist and stand in their places. The vector
        // is moved into it, so tests read the items from the arrangement.
        return root.AddComponent<cubegame::InitItems>(std::move(items));
    }

    engine::World world;
};

TEST_F(EntranceFixture, TheCompletionComesAfterATenthOfASecondPerItem) {
    struct Case {
        int items;
        double completionSeconds;
    };
    for (const Case c : {Case{0, 0.0}, Case{1, 0.1}, Case{5, 0.5}}) {
        SCOPED_TRACE("items: " + std::to_string(c.items));
        // A world of its own for each case starts the frame count afresh, so the count at
        // completion is the length of the entrance in frames.
        engine::World fresh;
        engine::Tweens::Install(fresh);
        engine::SceneObject& root = fresh.CreateObject("Arrangement");
        std::vector<engine::Ref<engine::SceneObject>> items;
        for (int i = 0; i < c.items; ++i)
            items.emplace_back(fresh.CreateObject("Item", &root.transform()));
        auto& arrangement = root.AddComponent<cubegame::InitItems>(std::move(items));
        // A negative value means "not yet run", so a completion at frame 0 would still be told
        // apart.
        int ranAtFrame = -1;
        // The action is set before the first frame, early enough even for an arrangement without
        // items, which completes at once.
        arrangement.SetAnimEndCallBack(
            [&] { ranAtFrame = static_cast<int>(fresh.time().frameCount); });
        for (int frame = 0; frame < 60 && ranAtFrame < 0; ++frame) {
            testing_support::RunFrames(fresh, 1);
            if (ranAtFrame < 0) {
                EXPECT_TRUE(arrangement.isShowing) << "showing until the end";
            }
        }
        ASSERT_GE(ranAtFrame, 0) << "the completion action ran";
        EXPECT_FALSE(arrangement.isShowing) << "the entrance is over";
        // The tolerance is one and a half frames. For one item 0.1 s is frame 6, so frames 5 to 7
        // pass.
        EXPECT_NEAR(ranAtFrame / 60.0, c.completionSeconds, 1.5 / 60.0)
            << "the completion comes n x 0.1 s after the entrance starts";
    }
}

TEST_F(EntranceFixture, ALaterActionReplacesTheFirstAndRunsOnce) {
    auto& arrangement = Arrangement(3);
    int first = 0, second = 0;
    arrangement.SetAnimEndCallBack([&] { ++first; });
    arrangement.SetAnimEndCallBack([&] { ++second; });
    // Three items complete at 0.3 s, well inside this second. The further second below would
    // reveal a repeated run.
    testing_support::RunSeconds(world, 1.0);
    EXPECT_EQ(first, 0) << "the replaced action never runs";
    EXPECT_EQ(second, 1) << "the action in place runs once";
    testing_support::RunSeconds(world, 1.0);
    EXPECT_EQ(second, 1) << "and only once";
}

TEST_F(EntranceFixture, EveryItemEndsOnItsOwnPlace) {
    auto& arrangement = Arrangement(4);
    // The places are noted before any frame runs, because the entrance lifts the items.
    std::vector<glm::vec3> places;
    for (const auto& item : arrangement.items)
        places.push_back(item->transform().position());
    // Item 3 lands at about 3 * 0.1 + 0.2 = 0.5 s, so after 0.033 s it is still at full height.
    testing_support::RunFrames(world, 2);
    EXPECT_NEAR(arrangement.items[3]->transform().position().y, places[3].y + 20.0f, 1e-3f)
        << "before its drop an item hangs 20 units above its place";
    testing_support::RunSeconds(world, 1.0);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const glm::vec3 p = arrangement.items[i]->transform().position();
        EXPECT_NEAR(p.x, places[i].x, 1e-3f) << "item " << i << " x";
        EXPECT_NEAR(p.y, places[i].y, 1e-3f) << "item " << i << " rests where it was placed";
        EXPECT_NEAR(p.z, places[i].z, 1e-3f) << "item " << i << " z";
    }
}

}  // namespace
