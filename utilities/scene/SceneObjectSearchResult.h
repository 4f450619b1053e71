#pragma once
// What a SceneObjectSearch found: the objects, in scene order, and how many.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tavrin::Utilities::Scripts {

struct SceneObjectSearchResult {
    std::vector<engine::Ref<engine::SceneObject>> foundObjects;
    int numberOfObjects = 0;
};

}  // namespace Tavrin::Utilities::Scripts
