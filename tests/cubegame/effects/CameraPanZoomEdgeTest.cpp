// Camera pan and zoom: the edge bands and keys, the wheel, the clamps, and the push back inside
// the world's edges that happens every frame.
#include "cubegame/effects/CameraPanZoomEdge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

using cubegame::CameraPanZoomEdge;
using engine::Key;

constexpr float kDt = 0.1f;  // a long frame: each pan step is PanSpeed x 0.1 = 1 unit

// A camera at the origin with half height 5 and aspect 2 sees 20 x 10 units. The world's edges at
// 40 and the pan limits at 30 are far outside that, so a test that wants to meet a limit narrows
// it first.
class CameraPan : public ::testing::Test {
protected:
    CameraPan() : input(engine::Input::Install(world)) {
        input.SetScreenSize({800, 400});  // aspect 2
        engine::SceneObject& obj = world.CreateObject("Camera");
        camera = &obj.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        pan = &obj.AddComponent<CameraPanZoomEdge>();
        pan->PanSpeed = 10.0f;
        pan->ScreenPadding = 20.0f;
        pan->ScrollSpeed = 2.0f;
        pan->MinMaxX = {-30, 30};
        // This pair limits the zoom, that is the orthographic size, and not a position. MinMaxZ
        // below is the one that limits the camera's y.
        pan->MinMaxY = {2, 8};
        pan->MinMaxZ = {-30, 30};
        pan->MinMaxExtentsX = {-40, 40};
        pan->MinMaxExtentsY = {-40, 40};
        // The middle of the screen lies in no edge band, so nothing pans until a test moves the
        // pointer or holds a key. The frame lets the queued move take effect.
        MovePointer({400, 200});
        Frame();
    }

    void MovePointer(glm::vec2 at) { input.QueuePointerMove(at); }
    void Frame() { world.Frame(kDt); }
    glm::vec3 Position() const { return camera->transform().localPosition(); }
    void Place(glm::vec3 p) { camera->transform().SetLocalPosition(p); }

    // The world must stay declared before input: members are initialised in the order of their
    // declaration, and the reference is bound to what Install returns for this world.
    engine::World world;
    engine::Input& input;
    engine::Camera* camera = nullptr;
    CameraPanZoomEdge* pan = nullptr;
};

struct PointerCase {
    const char* name;
    glm::vec2 pointer;
    glm::vec2 move;  // in pan steps along x and y
};

TEST_F(CameraPan, PointerInAnEdgeBandPansThatWay) {
    ASSERT_EQ(pan->camera.get(), camera) << "the camera on its object, taken at creation";
    // With an 800 x 400 screen and a padding of 20 the bands are x up to 20, x from 780, y up to
    // 20 and y from 380. The limit itself belongs to the band: 20 pans and 21 does not.
    const PointerCase cases[] = {
        {"exactly the padding from the left", {20, 200}, {-1, 0}},
        {"one pixel further in", {21, 200}, {0, 0}},
        {"exactly the padding from the right", {780, 200}, {1, 0}},
        {"top band", {400, 395}, {0, 1}},
        {"bottom edge itself", {400, 0}, {0, -1}},
        {"top-left corner: both ways at once", {5, 399}, {-1, 1}},
        {"the middle", {400, 200}, {0, 0}},
    };
    for (const PointerCase& c : cases) {
        // Every case starts from x and y 0, so the position afterwards is the distance panned.
        Place({0, 0, -10});
        MovePointer(c.pointer);
        Frame();
        const glm::vec3 p = Position();
        EXPECT_NEAR(p.x, c.move.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.y, c.move.y, 1e-5f) << c.name;
        EXPECT_EQ(p.z, -10.0f) << c.name << ": z is kept";
    }
}

struct KeyCase {
    const char* name;
    std::vector<Key> held;
    glm::vec2 move;
};

TEST_F(CameraPan, HeldKeysPanAndBothOfAPairCancel) {
    const KeyCase cases[] = {
        {"W", {Key::W}, {0, 1}},
        {"S", {Key::S}, {0, -1}},
        {"D", {Key::D}, {1, 0}},
        {"A", {Key::A}, {-1, 0}},
        {"W and S", {Key::W, Key::S}, {0, 0}},
        {"A and D", {Key::A, Key::D}, {0, 0}},
        {"W and D", {Key::W, Key::D}, {1, 1}},
    };
    for (const KeyCase& c : cases) {
        Place({0, 0, -10});
        for (Key k : c.held)
            input.QueueKey(k, true);
        Frame();
        const glm::vec3 first = Position();
        Frame();  // still held: another step
        EXPECT_NEAR(first.x, c.move.x, 1e-5f) << c.name;
        EXPECT_NEAR(first.y, c.move.y, 1e-5f) << c.name;
        EXPECT_NEAR(Position().x, 2 * c.move.x, 1e-5f) << c.name << ", held a second frame";
        EXPECT_NEAR(Position().y, 2 * c.move.y, 1e-5f) << c.name << ", held a second frame";
        // A key stays held until its release is queued, and the release needs a frame to take
        // effect. Without both, W would still be down in the next case and cancel S.
        for (Key k : c.held)
            input.QueueKey(k, false);
        Frame();
    }
}

TEST_F(CameraPan, WheelZoomsByItsFactorWithinTheSizeLimits) {
    input.QueueScroll(1.0f);  // one notch away from the player: 0.1 on the axis
    Frame();
    // In numbers: 5 - 0.1 x 0.1 x 2 x 100 = 3.
    EXPECT_NEAR(camera->orthographicSize, 5.0f - kDt * 0.1f * 2.0f * 100.0f, 1e-4f)
        << "size + frame time x (wheel x ScrollSpeed x -100): zoomed in";
    // Even one of these scrolls would take off 0.3 x 2 x 100 x 0.1 = 6, from 3 to below the least
    // size, so the clamp to 2 must act.
    for (int i = 0; i < 5; ++i)
        input.QueueScroll(3.0f);
    Frame();
    EXPECT_EQ(camera->orthographicSize, 2.0f) << "no closer than the least size";
    // Adds 4 x 2 x 100 x 0.1 = 80, far past the greatest size of 8.
    input.QueueScroll(-40.0f);
    Frame();
    EXPECT_EQ(camera->orthographicSize, 8.0f) << "no further than the greatest";
}

TEST_F(CameraPan, PanningStopsAtItsLimits) {
    pan->MinMaxX = {-2, 3};
    pan->MinMaxZ = {-1, 1};
    // One step of 1 would lead to 3.5 and 1.5, so both limits are met in the same frame.
    Place({2.5f, 0.5f, -10});
    input.QueueKey(Key::D, true);
    input.QueueKey(Key::W, true);
    Frame();
    EXPECT_EQ(Position().x, 3.0f) << "held at the right limit of MinMaxX";
    EXPECT_EQ(Position().y, 1.0f) << "held at the upper limit of MinMaxZ";
}

TEST_F(CameraPan, WithoutShouldMoveNothingPansOrZoomsButTheViewIsStillKeptInside) {
    pan->ShouldMove = false;
    pan->MinMaxExtentsX = {-20, 20};
    pan->MinMaxExtentsY = {-10, 10};
    // The view spans -10 to 10 and -5 to 5 here and fits in the world, so a move in the first
    // frame could come from the input alone. The pointer in the corner lies in two bands at once.
    Place({0, 0, -10});
    input.QueueKey(Key::W, true);
    input.QueueScroll(5.0f);
    MovePointer({0, 0});
    Frame();
    EXPECT_EQ(Position(), glm::vec3(0, 0, -10)) << "no pan";
    EXPECT_EQ(camera->orthographicSize, 5.0f) << "no zoom";
    // The right edge of the view would be at 18 + 10 = 28, 8 too far, and the bottom at -9 - 5 =
    // -14, 4 too far. The push brings the camera to 10 and -5, while the extent fields keep 28 and
    // -14.
    Place({18, -9, -10});  // the view would show past the right and bottom edges
    Frame();
    EXPECT_FLOAT_EQ(Position().x, 20.0f - 5.0f * 2.0f) << "right edge less half the view width";
    EXPECT_FLOAT_EQ(Position().y, -10.0f + 5.0f) << "bottom edge plus half the view height";
    EXPECT_FLOAT_EQ(pan->rightExtent, 28.0f) << "the extents measured before the push";
    EXPECT_FLOAT_EQ(pan->bottomExtent, -14.0f) << "the bottom extent measured before the push";
}

TEST_F(CameraPan, ZoomingOutNearAnEdgePushesTheCameraInward) {
    pan->MinMaxExtentsX = {-20, 20};
    pan->MinMaxExtentsY = {-10, 10};
    Place({9, 0, -10});  // size 5, aspect 2: the view's right edge at 19
    Frame();
    EXPECT_EQ(Position().x, 9.0f) << "inside: left alone";
    // The zoom has to come before the push within the frame. Size 7 gives a half width of 14, so
    // the right edge is at 9 + 14 = 23 and the camera goes back by 3 to 6. The extents expected
    // below are measured around x 9, before that push.
    input.QueueScroll(-1.0f);  // out by 0.1 x 2 x 100 x 0.1 = 2
    Frame();
    EXPECT_NEAR(camera->orthographicSize, 7.0f, 1e-4f) << "the zoom out by 2";
    EXPECT_NEAR(Position().x, 20.0f - 7.0f * 2.0f, 1e-4f) << "pushed in so the edge shows no more";
    EXPECT_NEAR(pan->rightExtent, 9.0f + 14.0f, 1e-4f) << "the right extent follows the push";
    EXPECT_NEAR(pan->leftExtent, 9.0f - 14.0f, 1e-4f) << "the left extent follows the push";
    EXPECT_NEAR(pan->topExtent, 7.0f, 1e-4f) << "the top extent is half the new size";
}

TEST_F(CameraPan, AWorldNarrowerThanTheViewCentresIt) {
    // No position can keep both edges of the view inside, so neither edge can decide; the camera
    // goes to (0 + 8) / 2 = 4.
    pan->MinMaxExtentsX = {0, 8};  // 8 wide; the view is 20
    Place({-5, 0, -10});
    Frame();
    EXPECT_FLOAT_EQ(Position().x, 4.0f) << "the middle of the world";
}

}  // namespace
