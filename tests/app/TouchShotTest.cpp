// The cube game played with fingers on a touch screen: SDL finger events pushed into a real window,
// as a touch screen's driver reports them, with the mouse events SDL makes up for the first finger.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/scenes/PlozarScene.h"
#include "cubegame/CubeItem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "support/FrameDriver.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

class TouchShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
        engine::Log::SetEcho(false);
        engine::Random::Seed(7);
        engine::desktop::DesktopOptions options;
        options.size = {540, 960};
        std::string why;
        backend = engine::desktop::DesktopBackend::Open(options, &why);
        ASSERT_TRUE(backend) << "the window opens: " << why;
        input = &engine::Input::Install(world);
        world.EmplaceService<engine::Preferences>();
        auto audio = std::make_unique<engine::NullAudioBackend>();
        sound = audio.get();
        engine::Audio::Install(world, std::move(audio));
        world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        ASSERT_TRUE(world.LoadSceneNow(app::kPlozarScene)) << "the cube game scene loads";
        // Until the first cube waits on the launch line.
        for (int i = 0; i < 600 && !WaitingCube(); ++i)
            Frames(1);
        ASSERT_TRUE(WaitingCube()) << "a cube waits on the launch line";
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    void Frames(int n) {
        ASSERT_TRUE(testing_support::RunBackendFrames(*backend, world, n)) << "the window stays";
    }
    void Push(const SDL_Event& e) {
        ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1)
            << "the event queue takes the finger's event";
    }
    // A finger at (x, y) across the window from its top-left; `first` adds the mouse events SDL
    // makes up for the first finger on the screen, before the finger's own event.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, bool first) {
        const glm::ivec2 window{540, 960};
        const int wx = static_cast<int>(x * window.x), wy = static_cast<int>(y * window.y);
        if (first) {
            SDL_Event m{};
            if (type == SDL_FINGERMOTION || type == SDL_FINGERDOWN) {
                m.type = SDL_MOUSEMOTION;
                m.motion.which = SDL_TOUCH_MOUSEID;
                m.motion.x = wx;
                m.motion.y = wy;
                m.motion.state = type == SDL_FINGERMOTION ? SDL_BUTTON_LMASK : 0;
                Push(m);
            }
            if (type != SDL_FINGERMOTION) {
                m = SDL_Event{};
                m.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                m.button.which = SDL_TOUCH_MOUSEID;
                m.button.button = SDL_BUTTON_LEFT;
                m.button.state = type == SDL_FINGERDOWN ? SDL_PRESSED : SDL_RELEASED;
                m.button.x = wx;
                m.button.y = wy;
                Push(m);
            }
        }
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        Push(e);
    }
    int Shots() const {
        int n = 0;
        for (const auto& r : sound->history())
            n += r.clip == "BoxShot1";
        return n;
    }
    bool WaitingCube() {
        for (cubegame::CubeItem* c : world.FindObjectsOfType<cubegame::CubeItem>())
            if (!c->IsDestroyed() &&
                std::abs(c->transform().position().z - app::plozar::kLaunchZ) < 0.5f)
                return true;
        return false;
    }
    int ShotCubes() {
        int n = 0;
        for (cubegame::CubeItem* c : world.FindObjectsOfType<cubegame::CubeItem>())
            n += c->isShoot && !c->IsDestroyed();
        return n;
    }

    engine::World world;
    std::unique_ptr<engine::desktop::DesktopBackend> backend;
    engine::Input* input = nullptr;
    engine::NullAudioBackend* sound = nullptr;
};

// Two fingers down, the first drags the cube aside and lets go: one shot. The second finger lifting
// afterwards is no release of the pointer.
TEST_F(TouchShotTest, TwoFingersDownOneDragAndReleaseShootsOnce) {
    ASSERT_EQ(Shots(), 0) << "no shot before a finger touches";
    Finger(SDL_FINGERDOWN, 11, 0.5f, 0.85f, true);
    Frames(1);
    Finger(SDL_FINGERDOWN, 12, 0.2f, 0.3f, false);
    Frames(2);
    ASSERT_EQ(input->touchCount(), 2) << "two fingers, two touches";
    for (int step = 1; step <= 10; ++step) {
        Finger(SDL_FINGERMOTION, 11, 0.5f + 0.02f * static_cast<float>(step), 0.85f, true);
        Frames(1);
    }
    Finger(SDL_FINGERUP, 11, 0.7f, 0.85f, true);
    Frames(5);
    EXPECT_EQ(Shots(), 1) << "the release of the first finger shoots";
    EXPECT_EQ(ShotCubes(), 1) << "one cube is on its way into the box";
    Finger(SDL_FINGERUP, 12, 0.2f, 0.3f, false);
    Frames(60);
    EXPECT_EQ(Shots(), 1) << "one drag and release, one shot";
    EXPECT_EQ(input->touchCount(), 0) << "every finger lifted, no touch is left";
}

}  // namespace
