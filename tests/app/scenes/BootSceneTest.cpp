/*
 * Runs the program's start-up in a headless world and checks what happens in which frame: the boot
 * scene starts the advertisements and logs the login, then gives way to the cube game. The fixture
 * installs the services, registers both scenes, then puts fakes in place of the ad network and
 * analytics. Both fakes write into one trace, so a single list shows the order of calls across the
 * two. The tests step the world by hand, because the hand-over takes effect at a frame's end. The
 * fakes sit outside the world and are taken out after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/BootScene.h"
#include "app/scenes/PlozarScene.h"
#include "cubegame/Stage.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectMessenger.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "platform/FirebasePush.h"
#include "platform/IOSCallBack.h"
#include "platform/IOSSDKCore.h"
#include "platform/KeepAcrossScenes.h"
#include "platform/SocketManager.h"
#include "platform/SystemCallback.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/FakeAdNetwork.h"
#include "services/common/Common.h"
#include "services/sound/SoundManager.h"

namespace {

// The program's start: the boot scene and the cube game, built by their own builders, with a
// scripted ad network and analytics writing into one trace.
class BootSceneTest : public ::testing::Test {
protected:
    // Everything here must be in place before a test loads the boot scene, since its first frame
    // already calls the ad network and analytics. Both scenes are registered because the boot
    // leads on to the game.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Input::Install(world).SetScreenSize({540, 960});
        world.EmplaceService<engine::Preferences>();
        engine::Audio::Install(world, std::make_unique<engine::NullAudioBackend>());
        world.RegisterScene(app::kBootScene, app::BuildBootScene);
        world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        platform::AdmobManager::instance().Attach(network, world.mainThreadQueue());
        previousAnalytics = platform::Analytics::Install(analytics);
    }
    // The ad manager and the analytics holder outlive the fixture's world, so both are reset while
    // the world and the fakes still exist; the next test would otherwise start with this one's
    // network and queue.
    void TearDown() override {
        platform::Analytics::Install(previousAnalytics);
        platform::AdmobManager::instance().Attach(nullptr, nullptr);
    }

    template <class T>
    int Count() const {
        return static_cast<int>(world.FindObjectsOfType<T>().size());
    }
    // The persistent objects the boot scene makes, as roots.
    std::vector<std::string> Survivors() const {
        // Only roots that are marked persistent are listed, in the world's own object order. The
        // tests compare whole vectors, so a changed order fails as surely as a missing or doubled
        // name.
        std::vector<std::string> names;
        for (const engine::SceneObject* obj : world.objects())
            if (!obj->transform().parent() && obj->persistent()) names.push_back(obj->name());
        return names;
    }

    engine::World world;
    // Declared before the network and the analytics because their initialisers are handed this
    // trace; members are built in declaration order and destroyed in reverse.
    platform_test::Trace trace;
    std::shared_ptr<platform_test::FakeAdNetwork> network =
        std::make_shared<platform_test::FakeAdNetwork>(trace);
    std::shared_ptr<platform_test::TraceAnalytics> analytics =
        std::make_shared<platform_test::TraceAnalytics>(trace);
    std::shared_ptr<platform::Analytics> previousAnalytics;
};

}  // namespace

// Before its first frame the boot scene has started nothing; in that frame it starts the
// advertisements, then logs the login, and the cube game replaces it at the frame's end. The
// persistent objects go on into the game; the advertisements load once the network is ready.
TEST_F(BootSceneTest, TheBootStartsAdsLogsTheLoginAndHandsOverInItsFirstFrame) {
    ASSERT_TRUE(world.LoadSceneNow(app::kBootScene)) << "the boot scene loads";
    EXPECT_EQ(world.activeScene(), "Boot") << "the boot scene is active before its first frame";
    ASSERT_NE(world.FindObjectOfType<platform::FirebasePush>(), nullptr)
        << "the boot scene makes its push receiver";
    EXPECT_TRUE(trace.Calls().empty()) << "nothing starts before the first frame";

    // One frame covers both the start-up work and the change of scene, so the checks after it see
    // the game with the boot already removed.
    world.Frame(1.0f / 60.0f);
    // The whole trace is compared, so this also proves that no advertisement is loaded yet: the
    // network has been asked to initialise but has not answered.
    EXPECT_EQ(trace.Calls(), (std::vector<std::string>{"initialize", "analytics login"}))
        << "the advertisements first, then the login";
    EXPECT_EQ(world.activeScene(), "Plozar") << "the game is in place after the boot's frame";
    EXPECT_EQ(world.FindObjectOfType<platform::FirebasePush>(), nullptr) << "the boot is gone";
    EXPECT_NE(world.FindObjectOfType<cubegame::Stage>(), nullptr)
        << "the cube game's stage is built";
    EXPECT_EQ(Survivors(), (std::vector<std::string>{"SoundManager", "SocketManager",
                                                     "SystemCallback", "IOSCallBack"}))
        << "the persistent objects carried into the game";
    EXPECT_TRUE(services::SoundManager::instance) << "the sound service is the boot's";
    // Compares the addresses, so an instance pointer left on some other object fails even though a
    // socket service exists.
    EXPECT_EQ(platform::SocketManager::instance.get(),
              world.FindObjectOfType<platform::SocketManager>())
        << "the socket service's instance is the scene's object";
    EXPECT_NE(world.FindObjectOfType<platform::IOSSDKCore>(), nullptr)
        << "the native bridge lives on in the game";
    EXPECT_EQ(Count<services::SoundManager>(), 1) << "the game's scene made no second one";

    // The fake keeps the callback instead of answering by itself. The test fires it by hand, which
    // fixes the moment at which the network becomes ready.
    ASSERT_TRUE(network->onInitialized) << "the network was asked to initialise";
    network->onInitialized();
    // The loads are looked for only after another frame, since the ad manager was attached with
    // the world's main-thread queue.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace.Count("load interstitial"), 1u) << "the ready network loads one interstitial";
    EXPECT_EQ(trace.Count("load banner"), 1u) << "the ready network loads one banner";
    EXPECT_EQ(trace.Count("load rewarded"), 1u) << "the ready network loads one rewarded video";
    // Sixty frames of 1/60 s make one second of play, long enough to show a start-up step that
    // repeats from frame to frame.
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace.Count("initialize"), 1u) << "once for the run";
    EXPECT_EQ(trace.Count("analytics login"), 1u) << "once for the run";
}

// The callback receivers answer by name in the game's scene, carried over from the boot.
TEST_F(BootSceneTest, TheNativePartReachesTheCallbacksInTheGame) {
    ASSERT_TRUE(world.LoadSceneNow(app::kBootScene)) << "the boot scene loads";
    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(world.activeScene(), "Plozar") << "the cube game follows the boot's frame";
    // Set to the opposite of the answer sent below, so the flag can only end up false if the
    // message reached it.
    services::Common::isPad = true;
    // The capture begins after the boot, so the count at the end covers the two deliveries and not
    // the start-up's own messages.
    engine::Log::Capture capture;
    EXPECT_TRUE(engine::ObjectMessenger::Deliver(world, platform::SystemCallback::kObjectName,
                                                 "IsPad", "false"))
        << "the system callback answers by name in the game";
    EXPECT_FALSE(services::Common::isPad) << "the IsPad answer reaches the common flags";
    EXPECT_TRUE(engine::ObjectMessenger::Deliver(world, platform::IOSCallBack::kObjectName,
                                                 "ShowVideoCallback", "true"))
        << "the iOS callback answers by name in the game";
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error), 0u)
        << "the callbacks log no warning or error";
}

// Loaded again, the boot runs its start-up again but makes none of the persistent objects twice.
TEST_F(BootSceneTest, ABootLoadedAgainMakesNoSecondPersistentObject) {
    ASSERT_TRUE(world.LoadSceneNow(app::kBootScene)) << "the boot scene loads";
    world.Frame(1.0f / 60.0f);
    // This request waits for the end of a frame, unlike the immediate load above. The frames run
    // as follows: the first goes from boot to game, the second from game to boot, the third from
    // boot to game again.
    ASSERT_TRUE(world.LoadScene(app::kBootScene)) << "the boot scene can be loaded again";
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(world.activeScene(), "Boot") << "the second boot is in place for its first frame";
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(world.activeScene(), "Plozar") << "the second boot hands over to the game";
    EXPECT_EQ(Survivors(), (std::vector<std::string>{"SoundManager", "SocketManager",
                                                     "SystemCallback", "IOSCallBack"}))
        << "the persistent objects, each once";
    // Counting by component type also finds a copy that is not a persistent root, which the list
    // of names above would miss.
    EXPECT_EQ(Count<platform::SystemCallback>(), 1) << "one system callback after two boots";
    EXPECT_EQ(Count<platform::IOSCallBack>(), 1) << "one iOS callback after two boots";
    EXPECT_EQ(Count<platform::SocketManager>(), 1) << "one socket service after two boots";
    EXPECT_EQ(trace.Count("analytics login"), 2u) << "each boot logs its login";
}
