#pragma once
// Cubes laid into the real cube game scene by hand, for its tests and its benchmarks alike (so no
// test framework here).
#include <glm/vec3.hpp>

#include "cubegame/CubeItem.h"
#include "cubegame/Stage.h"
#include "engine/core/SceneObject.h"

namespace testing_support {

// A resting cube of that kind placed by hand, as a restored board would have it.
inline cubegame::CubeItem& PlaceCube(cubegame::Stage& stage, int index, const glm::vec3& at) {
    engine::SceneObject& obj = stage.InstantiateCube();
    auto* item = obj.GetComponent<cubegame::CubeItem>();
    item->isInitCube = true;
    item->numberIndex = index;
    item->Reload();
    obj.transform().SetPosition(at);
    return *item;
}

}  // namespace testing_support
