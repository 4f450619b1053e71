#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/KeepAcrossScenes.h"

// Once it has started (when first enabled, before its first frame), the component's object, as a
// whole tree from its root, survives scene loads; an object without it, or one replaced before it
// ever had a frame, does not.
TEST(KeepAcrossScenes, ItsObjectsTreeSurvivesSceneLoadsOnceStarted) {
    engine::Log::SetEcho(false);
    engine::World world;
    world.RegisterScene("First", [](engine::World& w) {
        engine::SceneObject& root = w.CreateObject("Receivers");
        w.CreateObject("Inner", &root.transform()).AddComponent<platform::KeepAcrossScenes>();
        w.CreateObject("Scenery");
    });
    world.RegisterScene("Second", [](engine::World& w) { w.CreateObject("Other"); });
    world.RegisterScene("Third", [](engine::World&) {});

    ASSERT_TRUE(world.LoadSceneNow("First")) << "the first scene loads";
    EXPECT_FALSE(world.FindByPath("Receivers")->persistent()) << "not before its first frame";
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(world.FindByPath("Receivers")->persistent())
        << "after its first frame the whole tree from the root is kept";
    world.LoadScene("Second");
    world.Frame(1.0f / 60.0f);
    world.LoadScene("Third");
    world.Frame(1.0f / 60.0f);
    EXPECT_NE(world.FindByPath("Receivers/Inner"), nullptr) << "kept through every later load";
    EXPECT_EQ(world.FindByPath("Scenery"), nullptr) << "the scene's other objects go with it";
    EXPECT_EQ(world.FindByPath("Other"), nullptr) << "the second scene's objects go with it";

    engine::World fresh;
    fresh.RegisterScene("First", [](engine::World& w) {
        w.CreateObject("Early").AddComponent<platform::KeepAcrossScenes>();
    });
    fresh.RegisterScene("Second", [](engine::World&) {});
    ASSERT_TRUE(fresh.LoadSceneNow("First")) << "the first scene loads";
    ASSERT_TRUE(fresh.LoadSceneNow("Second")) << "the second scene loads";
    EXPECT_EQ(fresh.FindByPath("Early"), nullptr) << "replaced before it ever started";
}
