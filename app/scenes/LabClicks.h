#pragma once
// LabClicks: the developer lab's pointer. A press on the ground sends every unit there: each asks
// for an A* path from where it stands, and a marker shows where the press landed.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "utilities/algorithms/astarpathfinding/Unit.h"

namespace engine {
class SceneObject;
}

namespace app {

class LabClicks : public engine::Component {
public:
    std::vector<engine::Ref<Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding::Unit>> units;
    engine::Ref<engine::SceneObject> marker;
    float groundY = 0.0f;

    void Update() override;
    void Describe(nlohmann::ordered_json& state) const override;

    int clicks() const { return _clicks; }
    const glm::vec3& lastTarget() const { return _lastTarget; }

private:
    int _clicks = 0;
    glm::vec3 _lastTarget{0.0f};
};

}  // namespace app
