/*
 * Follows a per-type singleton through its life in a test world: an instance is looked up in the
 * scene, created on a persistent object if there is none, and refused once it has been destroyed.
 * Instance(world) drives each step. The captured log tells the paths apart: silence for a found
 * instance, info for a created one, an error for duplicates and a warning for a refusal.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"
#include "utilities/scene/Singleton.h"

using engine::Log;
using engine::LogLevel;
using engine::World;
using Tavrin::Utilities::Scripts::Singleton;

// The singleton's state lives per kind and for the whole process, so each case has kinds of its
// own.
namespace {

struct Found : Singleton<Found> {};
struct Created : Singleton<Created> {};
struct Twice : Singleton<Twice> {};
struct Quitting : Singleton<Quitting> {};
struct Unloaded : Singleton<Unloaded> {};
// Calls Instance from its own Awake, while the outer Instance call that is creating it has not yet
// returned, and keeps the answer for the test to compare.
struct Asking : Singleton<Asking> {
    Asking* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(world()); }
};

class SingletonTest : public ::testing::Test {
protected:
    // Some cases provoke errors and warnings on purpose, so echo is off while they run.
    // Log::Capture still receives the lines.
    SingletonTest() { Log::SetEcho(false); }
    // This body runs before the world member is destroyed, so echo is already on again during the
    // world's teardown.
    ~SingletonTest() override { Log::SetEcho(true); }
    World world;
};

}  // namespace

TEST_F(SingletonTest, FindsTheSceneComponentAndKeepsIt) {
    Found& placed = world.CreateObject("Manager").AddComponent<Found>();
    Log::Capture capture;
    EXPECT_EQ(Found::Instance(world), &placed)
        << "the instance is the component placed in the scene";
    EXPECT_EQ(Found::Instance(world), &placed) << "a second call keeps the same instance";
    EXPECT_TRUE(capture.lines().empty()) << "an instance found in the scene logs nothing";
    EXPECT_EQ(world.objects().size(), 1u) << "and nothing is created";
}

TEST_F(SingletonTest, CreatesAnObjectThatSurvivesSceneLoadsWhenTheSceneHasNone) {
    // The scene's setup adds nothing, so what exists after loading it has come through the load.
    world.RegisterScene("Next", [](World&) {});
    Log::Capture capture;
    Created* made = Created::Instance(world);
    ASSERT_NE(made, nullptr) << "a scene without one gets a new instance";
    EXPECT_EQ(made->gameObject().name(), "(singleton) Created")
        << "the created object is named after its kind";
    EXPECT_TRUE(made->gameObject().persistent()) << "the created object survives scene loads";
    ASSERT_EQ(capture.lines().size(), 1u) << "one line says it was created";
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info)
        << "a created instance is news, not a warning";
    EXPECT_EQ(capture.lines()[0].text,
              "[Singleton] An instance of Created is needed in the scene, so '(singleton) "
              "Created' was created with DontDestroyOnLoad.")
        << "the line names the kind and how it was made";
    EXPECT_EQ(Created::Instance(world), made) << "the second call reuses it";

    world.LoadSceneNow("Next");
    EXPECT_EQ(Created::Instance(world), made) << "it survived the scene load";
}

TEST_F(SingletonTest, MoreThanOneInTheSceneIsAnErrorAndTheFirstIsKept) {
    Twice& first = world.CreateObject("A").AddComponent<Twice>();
    world.CreateObject("B").AddComponent<Twice>();
    // Opened after both components are in place, so the one error counted comes from the Instance
    // call.
    Log::Capture capture;
    EXPECT_EQ(Twice::Instance(world), &first) << "the first of two is the instance";
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u) << "two in the scene is one error";
    EXPECT_EQ(capture.lines()[0].text,
              "[Singleton] Something went really wrong  - there should never be more than 1 "
              "singleton! Reopening the scene might fix it.")
        << "the error says there should be only one";
}

TEST_F(SingletonTest, NoNewInstanceAfterOneWasDestroyed) {
    Quitting* made = Quitting::Instance(world);
    ASSERT_NE(made, nullptr) << "an instance is made on first use";
    EXPECT_FALSE(Quitting::ApplicationIsQuitting()) << "not quitting while the instance lives";
    world.Destroy(made->gameObject());
    // A frame runs between the destroy call and the check, so the destruction has been carried out
    // when the flag is read.
    testing_support::RunFrames(world, 1);
    EXPECT_TRUE(Quitting::ApplicationIsQuitting())
        << "the destroyed instance marks the kind as quitting";

    // Opened only now because creating the instance logs a line of its own, which would make the
    // count 2.
    Log::Capture capture;
    EXPECT_EQ(Quitting::Instance(world), nullptr)
        << "no new instance once the old one was destroyed";
    ASSERT_EQ(capture.lines().size(), 1u) << "one line says why nothing is made";
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning)
        << "refusing after the quit is a warning";
    EXPECT_EQ(capture.lines()[0].text,
              "[Singleton] Instance 'Quitting' already destroyed on application quit. Won't "
              "create again - returning null.")
        << "the warning names the destroyed kind";
    EXPECT_EQ(world.FindObjectOfType<Quitting>(), nullptr) << "nothing was created";
}

TEST_F(SingletonTest, AComponentUnloadedWithItsSceneEndsTheKindForGood) {
    world.RegisterScene("Next", [](World&) {});
    world.CreateObject("Scene object").AddComponent<Unloaded>();
    ASSERT_NE(Unloaded::Instance(world), nullptr) << "the scene's component is the instance";
    // The component sits on an ordinary scene object, so this load removes it. That ends the kind
    // just as an explicit Destroy does: the next call returns null instead of creating a
    // replacement.
    world.LoadSceneNow("Next");
    EXPECT_EQ(Unloaded::Instance(world), nullptr) << "no instance after its scene went";
    EXPECT_TRUE(world.objects().empty()) << "nothing was created in its place";
}

TEST_F(SingletonTest, ACreatedComponentMayAskForItselfWhileWaking) {
    Asking* made = Asking::Instance(world);
    ASSERT_NE(made, nullptr) << "a created instance is made";
    EXPECT_EQ(made->seenInAwake, made) << "the lookup in Awake finds the component being made";
    // The component has to be findable while it wakes. Otherwise the nested call would find none
    // and create another, which would ask again in its turn.
    EXPECT_EQ(world.FindObjectsOfType<Asking>().size(), 1u) << "and makes no second one";
}
