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
struct Asking : Singleton<Asking> {
    Asking* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(world()); }
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() { Log::SetEcho(false); }
    ~SingletonTest() override { Log::SetEcho(true); }
    World world;
};

}  // namespace

TEST_F(SingletonTest, FindsTheSceneComponentAndKeepsIt) {
    Found& placed = world.CreateObject("Manager").AddComponent<Found>();
    Log::Capture capture;
    EXPECT_EQ(Found::Instance(world), &placed);
    EXPECT_EQ(Found::Instance(world), &placed);
    EXPECT_TRUE(capture.lines().empty()) << "an instance found in the scene logs nothing";
    EXPECT_EQ(world.objects().size(), 1u) << "and nothing is created";
}

TEST_F(SingletonTest, CreatesAnObjectThatSurvivesSceneLoadsWhenTheSceneHasNone) {
    world.RegisterScene("Next", [](World&) {});
    Log::Capture capture;
    Created* made = Created::Instance(world);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(singleton) Created");
    EXPECT_TRUE(made->gameObject().persistent());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text,
              "[Singleton] An instance of Created is needed in the scene, so '(singleton) "
              "Created' was created with DontDestroyOnLoad.");
    EXPECT_EQ(Created::Instance(world), made) << "the second call reuses it";

    world.LoadSceneNow("Next");
    EXPECT_EQ(Created::Instance(world), made) << "it survived the scene load";
}

TEST_F(SingletonTest, MoreThanOneInTheSceneIsAnErrorAndTheFirstIsKept) {
    Twice& first = world.CreateObject("A").AddComponent<Twice>();
    world.CreateObject("B").AddComponent<Twice>();
    Log::Capture capture;
    EXPECT_EQ(Twice::Instance(world), &first);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.lines()[0].text,
              "[Singleton] Something went really wrong  - there should never be more than 1 "
              "singleton! Reopening the scene might fix it.");
}

TEST_F(SingletonTest, NoNewInstanceAfterOneWasDestroyed) {
    Quitting* made = Quitting::Instance(world);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(Quitting::ApplicationIsQuitting());
    world.Destroy(made->gameObject());
    testing_support::RunFrames(world, 1);
    EXPECT_TRUE(Quitting::ApplicationIsQuitting());

    Log::Capture capture;
    EXPECT_EQ(Quitting::Instance(world), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines()[0].text,
              "[Singleton] Instance 'Quitting' already destroyed on application quit. Won't "
              "create again - returning null.");
    EXPECT_EQ(world.FindObjectOfType<Quitting>(), nullptr) << "nothing was created";
}

TEST_F(SingletonTest, AComponentUnloadedWithItsSceneEndsTheKindForGood) {
    world.RegisterScene("Next", [](World&) {});
    world.CreateObject("Scene object").AddComponent<Unloaded>();
    ASSERT_NE(Unloaded::Instance(world), nullptr);
    world.LoadSceneNow("Next");
    EXPECT_EQ(Unloaded::Instance(world), nullptr);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(SingletonTest, ACreatedComponentMayAskForItselfWhileWaking) {
    Asking* made = Asking::Instance(world);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, made) << "the lookup in Awake finds the component being made";
    EXPECT_EQ(world.FindObjectsOfType<Asking>().size(), 1u) << "and makes no second one";
}
