/*
 * Each Update adds a turn scaled by deltaTime, so the speed does not depend on the frame rate.
 */
#include "utilities/wireframe/Rotate.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Tavrin::Utilities::WireFrame {

void Rotate::Update() {
    const float degrees = speed * glm::pi<float>() * world().time().deltaTime;
    engine::Transform& t = transform();
    // Multiplying on the right keeps the axis the object's own.
    t.SetLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Tavrin::Utilities::WireFrame
