#include "utilities/wireframe/Rotate.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"

namespace {

using Tavrin::Utilities::WireFrame::Rotate;

// The turn is about the object's own up axis, speed x pi degrees a second: a tilted object keeps
// its tilted axis, and its forward sweeps around it.
TEST(Rotate, TurnsAboutItsOwnUpAxisAtSpeedTimesPiDegreesASecond) {
    engine::World world;
    engine::SceneObject& obj = world.CreateObject("Spinner");
    const glm::quat tilt = engine::EulerToQuat({30.0f, 0.0f, 0.0f});
    obj.transform().SetLocalRotation(tilt);
    auto& rotate = obj.AddComponent<Rotate>();
    EXPECT_EQ(rotate.speed, -5.0f) << "the default";
    const glm::vec3 up = obj.transform().up();
    testing_support::RunFrames(world, 60);  // one second
    EXPECT_NEAR(glm::distance(obj.transform().up(), up), 0.0f, 1e-5f) << "the axis stays";
    const float degrees = -5.0f * glm::pi<float>();  // about -15.7
    const glm::quat expected = tilt * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::distance(obj.transform().forward(), expected * glm::vec3(0, 0, 1)), 0.0f,
                1e-4f)
        << "turned by -15.7 degrees in the object's own frame";
}

}  // namespace
