// A touch screen as the game sees it: SDL's finger events pushed into a real window become the
// Input's touches (ids, phases, pixels), a finger drives the primary pointer once, the mouse events
// SDL makes up from a finger do not count again, and a real mouse stays the first touch.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/FingerIds.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameDriver.h"

namespace {

using engine::TouchPhase;
using engine::desktop::DesktopBackend;
using engine::desktop::FingerIds;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

constexpr SDL_TouchID kScreen = 7;

class TouchScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
        engine::Log::SetEcho(false);
        engine::desktop::DesktopOptions options;
        options.size = {540, 960};
        std::string why;
        backend = DesktopBackend::Open(options, &why);
        ASSERT_TRUE(backend) << why;
        input = &engine::Input::Install(world);
        // A button across the lower half of the window.
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>().referenceResolution = {540.0f, 960.0f};
        engine::SceneObject& button = world.CreateObject("Btn", &canvas.transform());
        button.AddComponent<engine::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 240.0f},
                                                           {540.0f, 480.0f});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
        Frames(2);
        // Whatever the window system said at start-up is no part of the cases.
        while (input->HasQueuedEvents())
            Frames(1);
        clicks = 0;
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    void Frames(int n) {
        ASSERT_TRUE(testing_support::RunBackendFrames(*backend, world, n)) << "the window stays";
    }
    // x, y across the window from its top-left, as SDL gives a finger.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = kScreen;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A mouse event at window point (x, y); `which` SDL_TOUCH_MOUSEID is one SDL made up.
    static void Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A tap as a touch screen's driver reports it: SDL sends its made-up mouse events before
    // each finger event.
    static void TapDown(SDL_FingerID finger, float x, float y, int wx, int wy) {
        Mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, wx, wy);
        Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, wx, wy);
        Finger(SDL_FINGERDOWN, finger, x, y);
    }
    static void TapUp(SDL_FingerID finger, float x, float y, int wx, int wy) {
        Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, wx, wy);
        Finger(SDL_FINGERUP, finger, x, y);
    }
    static void Tap(SDL_FingerID finger, float x, float y, int wx, int wy) {
        TapDown(finger, x, y, wx, wy);
        TapUp(finger, x, y, wx, wy);
    }
    const engine::Touch* TouchWithId(int id) const {
        for (const engine::Touch& t : input->touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    glm::vec2 Pixels(float x, float y) const {
        const glm::vec2 d = backend->drawableSize();
        return {x * d.x, (1.0f - y) * d.y};
    }

    engine::World world;
    std::unique_ptr<DesktopBackend> backend;
    engine::Input* input = nullptr;
    int clicks = 0;
};

TEST_F(TouchScreenTest, FingersBecomeTouchesWithIdsPhasesAndPixels) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.6f);
    Frames(1);
    ASSERT_EQ(input->touchCount(), 2) << "two fingers at once";
    const engine::Touch* a = TouchWithId(1);
    const engine::Touch* b = TouchWithId(2);
    ASSERT_TRUE(a && b) << "the fingers take ids 1 and 2 in the order they went down";
    EXPECT_EQ(a->phase, TouchPhase::Began);
    EXPECT_EQ(b->phase, TouchPhase::Began);
    EXPECT_NEAR(a->position.x, Pixels(0.25f, 0.2f).x, 0.5f) << "pixels from the left";
    EXPECT_NEAR(a->position.y, Pixels(0.25f, 0.2f).y, 0.5f) << "pixels from the bottom";
    EXPECT_NEAR(b->position.y, Pixels(0.75f, 0.6f).y, 0.5f);
    EXPECT_TRUE(input->GetMouseButtonDown(0)) << "the first finger is the primary pointer";
    EXPECT_NEAR(input->mousePosition().x, a->position.x, 0.5f);

    Finger(SDL_FINGERMOTION, 9001, 0.30f, 0.2f);
    Frames(1);
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(TouchWithId(1)->phase, TouchPhase::Moved);
    EXPECT_NEAR(TouchWithId(1)->deltaPosition.x, Pixels(0.30f, 0.2f).x - Pixels(0.25f, 0.2f).x,
                0.5f);
    EXPECT_EQ(TouchWithId(2)->phase, TouchPhase::Stationary);

    Finger(SDL_FINGERUP, 9001, 0.30f, 0.2f);
    Frames(1);
    EXPECT_EQ(TouchWithId(1)->phase, TouchPhase::Ended);
    EXPECT_TRUE(input->GetMouseButtonUp(0)) << "the primary finger's release";
    Frames(1);
    EXPECT_EQ(input->touchCount(), 1) << "an ended touch is gone the frame after";

    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Frames(1);
    ASSERT_TRUE(TouchWithId(1)) << "a new finger takes the lowest free id";
    EXPECT_EQ(TouchWithId(1)->phase, TouchPhase::Began);
    EXPECT_TRUE(input->GetMouseButtonDown(0))
        << "the pointer was free again, so the new finger drives it";
    EXPECT_EQ(TouchWithId(2)->phase, TouchPhase::Stationary) << "the other finger kept its id";
}

// A tap, a tap with a second finger resting elsewhere, and a drag that ends on the button: each
// clicks once, however many mouse events SDL made up for it.
TEST_F(TouchScreenTest, ATapOnAButtonClicksItOnce) {
    TapDown(1, 0.5f, 0.8f, 270, 768);
    Frames(2);
    ASSERT_EQ(input->touchCount(), 1) << "one finger is one touch, not also a mouse's";
    EXPECT_EQ(input->GetTouch(0).fingerId, FingerIds::kFirstId);
    EXPECT_TRUE(input->GetMouseButton(0));
    TapUp(1, 0.5f, 0.8f, 270, 768);
    Frames(6);
    EXPECT_EQ(clicks, 1) << "one tap, one click";
    EXPECT_EQ(input->touchCount(), 0);

    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.1f);  // a resting finger above the button
    Frames(1);
    Tap(4, 0.3f, 0.9f, 162, 864);
    Frames(6);
    EXPECT_EQ(clicks, 1) << "a second finger's tap is no pointer press";
    Finger(SDL_FINGERUP, 3, 0.5f, 0.1f);
    Frames(3);
    EXPECT_EQ(clicks, 1) << "the first finger went down and up outside the button";

    Tap(8, 0.6f, 0.7f, 324, 672);
    Frames(6);
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchScreenTest, APlainMouseIsTheFirstTouchAndClicksOnce) {
    Mouse(SDL_MOUSEMOTION, 0, 270, 700);
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 270, 700);
    Frames(1);
    ASSERT_EQ(input->touchCount(), 1) << "the mouse's button is a touch too";
    EXPECT_EQ(input->GetTouch(0).fingerId, engine::Input::kMouseFingerId);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    Mouse(SDL_MOUSEBUTTONUP, 0, 270, 700);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input->touchCount(), 0);
}

TEST(FingerIdsTest, IdsAreSmallUniqueAndReused) {
    FingerIds ids;
    struct Step {
        char op;  // d(own), u(p), f(ind)
        std::int64_t device, finger;
        int expected;
    };
    const Step steps[] = {
        {'d', 1, 100, 1}, {'d', 1, 200, 2},  {'d', 2, 100, 3},  // another device, same number
        {'d', 1, 100, 1},                                       // down again: the same id
        {'u', 1, 200, 2}, {'f', 1, 200, -1}, {'d', 1, 300, 2},  // the freed id comes back
        {'u', 9, 9, -1},                                        // never down
        {'f', 2, 100, 3},
    };
    for (const Step& s : steps) {
        const int got = s.op == 'd'   ? ids.Down(s.device, s.finger)
                        : s.op == 'u' ? ids.Up(s.device, s.finger)
                                      : ids.Find(s.device, s.finger);
        EXPECT_EQ(got, s.expected) << s.op << " " << s.device << "/" << s.finger;
    }
    EXPECT_EQ(ids.down(), 3u);
}

}  // namespace
