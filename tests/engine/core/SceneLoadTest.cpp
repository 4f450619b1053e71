/*
 * Exercises scene changes and templates through a world. A scene is a name with a function that
 * builds its objects: LoadSceneNow builds it at once, while LoadScene, called here from a
 * component's Update, takes effect at the end of the frame. Small components report what happened
 * to them through a shared counter or a flag, which the tests read once the frame or the cloning
 * is done.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine::World;
using testing_support::RunFrames;

namespace {

// The pointer must be set before the component is destroyed, because OnDestroy writes through it
// without a check.
struct Counter : Component {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

// Asks for its scene in one Update and then clears the name, so later frames do not ask again.
struct Loader : Component {
    std::string scene;
    void Update() override {
        if (!scene.empty()) world().LoadScene(scene);
        scene.clear();
    }
};

}  // namespace

TEST(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    World world;
    int destroyed = 0;
    // Keeper and Plain count into the same int, so the 1 expected below means that exactly one of
    // the two was destroyed.
    world.RegisterScene("One", [&](World& w) {
        SceneObject& keeper = w.CreateObject("Keeper");
        keeper.AddComponent<Counter>().destroyed = &destroyed;
        w.DontDestroyOnLoad(keeper);
        w.CreateObject("Plain").AddComponent<Counter>().destroyed = &destroyed;
        w.CreateObject("Loader").AddComponent<Loader>().scene = "Two";
    });
    world.RegisterScene("Two", [](World& w) { w.CreateObject("Fresh"); });
    ASSERT_TRUE(world.LoadSceneNow("One")) << "the first scene loads";
    // Taken before the change, so it follows this very object; scene Two builds no Keeper that
    // could stand in for it.
    Ref<SceneObject> keeper(world.FindObject("Keeper"));
    // One frame is enough: the Loader asks during Update and the swap follows at the end of that
    // same frame.
    RunFrames(world, 1);
    EXPECT_EQ(world.activeScene(), "Two") << "the loader's scene is active after the frame";
    EXPECT_EQ(destroyed, 1) << "the old scene's objects got OnDestroy; the survivor did not";
    EXPECT_TRUE(keeper) << "objects marked to survive carry over";
    EXPECT_NE(world.FindObject("Fresh"), nullptr) << "the new scene is built";
    EXPECT_EQ(world.FindObject("Plain"), nullptr) << "the old scene's plain objects are gone";
}

TEST(Scenes, UnknownSceneIsLoggedAndNothingChanges) {
    World world;
    world.RegisterScene("One", [](World& w) { w.CreateObject("A"); });
    world.LoadSceneNow("One");
    // Started after the first load, so that only lines from the refused one are counted.
    engine::Log::Capture capture;
    EXPECT_FALSE(world.LoadScene("Nope")) << "an unknown scene is refused";
    // Loads take effect at the end of a frame, so a frame has to pass to show that the refusal
    // left nothing pending.
    RunFrames(world, 1);
    EXPECT_EQ(world.activeScene(), "One") << "the scene in play stays active";
    EXPECT_NE(world.FindObject("A"), nullptr) << "the scene in play keeps its objects";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "the unknown scene is one error line";
}

TEST(Templates, InstantiateBuildsAClonedTreeThatWakesWhole) {
    struct SeesChild : Component {
        bool childThereAtAwake = false;
        void Awake() override { childThereAtAwake = gameObject().Find("AimSprite") != nullptr; }
    };
    World world;
    engine::ObjectTemplate cube("Cube", [](SceneObject& root) {
        // Added before the child on purpose: an Awake run straight from AddComponent would not
        // find AimSprite and the flag would stay false.
        root.AddComponent<SeesChild>();
        root.world().CreateObject("AimSprite", &root.transform());
    });
    SceneObject& parent = world.CreateObject("Stage");
    // Tells world from local positions: the clone asked for at z = 3 must end at world z 3,
    // whereas a local 3 under this parent would give 13.
    parent.transform().SetLocalPosition({0, 0, 10});
    SceneObject& clone =
        world.Instantiate(cube, {1, 2, 3}, engine::QuatIdentity(), &parent.transform());
    EXPECT_EQ(clone.name(), "Cube(Clone)") << "a clone is named after its template";
    EXPECT_TRUE(clone.GetComponent<SeesChild>()->childThereAtAwake)
        << "Awake runs after the whole tree is built";
    EXPECT_NEAR(clone.transform().position().z, 3.0f, 1e-5f) << "the position is a world position";
    EXPECT_EQ(clone.transform().parent(), &parent.transform())
        << "the clone hangs under the parent it was given";
}
