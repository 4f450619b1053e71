/*
 * Checks the camera's projection maths in both projection modes and how it picks its aspect. The
 * parameterised fixture builds a world with one camera and sets the mode from the case, so the
 * axis and round-trip tests run once per mode, while the plain tests build their own world. Screen
 * points are in pixels from the bottom left, with z holding the distance along the camera's
 * forward axis; that third number is what lets a screen point be turned back into a world point.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// Width and height differ, for an aspect of 0.5625, so swapping the two would change the results.
constexpr glm::vec2 kScreen{540.0f, 960.0f};

struct CameraCase {
    const char* name;
    bool orthographic;
};

class CameraProjection : public ::testing::TestWithParam<CameraCase> {
protected:
    engine::World world;
    // Null until SetUp has run. It points into an object of world, so it is good only as long as
    // world lives.
    engine::Camera* camera = nullptr;
    void SetUp() override {
        auto& obj = world.CreateObject("Camera");
        camera = &obj.AddComponent<engine::Camera>();
        camera->orthographic = GetParam().orthographic;
    }
};

// The world is left-handed: a point ahead of the camera lies in front of it, +x to the right of the
// screen and +y to the top, whatever the projection.
TEST_P(CameraProjection, WorldAxesLandOnTheScreenAsSeen) {
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10}, kScreen);
    EXPECT_NEAR(centre.x, kScreen.x / 2, 0.01f) << "a point straight ahead is at the middle";
    EXPECT_NEAR(centre.y, kScreen.y / 2, 0.01f) << "a point straight ahead is at the middle height";
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance along the camera's forward axis";
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}, kScreen).x, centre.x) << "+x is on the right";
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}, kScreen).y, centre.y) << "+y is up";
    const glm::vec4 clip = camera->ViewProjection(kScreen.x / kScreen.y) * glm::vec4(0, 0, 10, 1);
    // An orthographic projection leaves w at 1 and a perspective one makes it grow with depth, so
    // it is positive ahead of the camera in both. The division below relies on that.
    EXPECT_GT(clip.w, 0.0f) << "a point ahead is not behind the viewer";
    EXPECT_LT(std::abs(clip.z / clip.w), 1.0f) << "and lies between the clip planes";
}

TEST_P(CameraProjection, ScreenToWorldUndoesWorldToScreen) {
    // Moved, pitched and turned, so that an error in the view transform or its inverse cannot hide
    // behind an identity matrix.
    camera->transform().SetLocalPosition({1.0f, 2.0f, -8.0f});
    camera->transform().SetLocalEulerAngles({20.0f, 15.0f, 0.0f});
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, -1, 3), glm::vec3(-3, 4, 6)}) {
        const glm::vec3 s = camera->WorldToScreenPoint(p, kScreen);
        // The depth in s.z has to be passed back: x and y alone fix a line through the world, not
        // a point.
        const glm::vec3 back = camera->ScreenToWorldPoint(s, kScreen);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f)
            << "round trip of (" << p.x << "," << p.y << "," << p.z << ")";
        const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(s), kScreen);
        const glm::vec3 toPoint = glm::normalize(p - ray.origin);
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them; 0.9999 allows about 0.8 degrees.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.9999f) << "the ray passes through the point";
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraProjection,
                         ::testing::Values(CameraCase{"Perspective", false},
                                           CameraCase{"Orthographic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, OrthographicSizeIsHalfTheViewHeight) {
    engine::World world;
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.orthographic = true;
    // The view spans y from -4 to 4, so 8 units fill 960 pixels at 120 pixels per unit.
    camera.orthographicSize = 4.0f;
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 5}, kScreen).y, kScreen.y, 0.01f)
        << "y = size is the top edge";
    EXPECT_NEAR(camera.WorldToScreenPoint({0, -4, 5}, kScreen).y, 0.0f, 0.01f)
        << "y = -size is the bottom edge";
    // 4 * 540 / 960 = 2.25 units, and 2.25 * 120 = 270 pixels from the middle lands on the right
    // edge at 540.
    const float halfWidth = 4.0f * kScreen.x / kScreen.y;
    EXPECT_NEAR(camera.WorldToScreenPoint({halfWidth, 0, 5}, kScreen).x, kScreen.x, 0.01f)
        << "the width follows the screen's aspect";
}

TEST(Camera, TurnedCameraSeesWhatIsAheadOfIt) {
    engine::World world;
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // now looking along +x
    const glm::vec3 s = camera.WorldToScreenPoint({10, 0, 0}, kScreen);
    EXPECT_NEAR(s.x, kScreen.x / 2, 0.01f) << "turned right, +x is straight ahead";
    // A turn the other way would put the point behind the camera and give -10 here.
    EXPECT_NEAR(s.z, 10.0f, 1e-3f) << "the distance along the turned camera's forward axis";
    EXPECT_GT(camera.WorldToScreenPoint({10, 0, -1}, kScreen).x, s.x)
        << "looking along +x, -z is on the right";
}

TEST(Camera, AspectIsTheOneSetElseTheScreens) {
    engine::World world;
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    // Has to come before Input is installed below, since from then on the screen size decides the
    // aspect.
    EXPECT_EQ(camera.aspect(), 1.0f) << "no screen known yet";
    engine::Input::Install(world).SetScreenSize({1280, 1024});
    EXPECT_FLOAT_EQ(camera.aspect(), 1.25f) << "the screen's width over height";
    camera.SetAspect(2.0f);
    EXPECT_EQ(camera.aspect(), 2.0f) << "a set aspect wins over the screen";
    // This also drops the 2 set before: the result is the screen's 1.25, not the last good value.
    camera.SetAspect(-3.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.25f) << "a meaningless one falls back to the screen";
    // Set again because the negative value already cleared the override; ResetAspect would
    // otherwise have nothing to undo.
    camera.SetAspect(2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 1.25f) << "ResetAspect goes back to the screen's";
}

}  // namespace
