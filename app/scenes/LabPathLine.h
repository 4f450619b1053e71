#pragma once
// LabPathLine: draws the way a unit is walking as a flat ribbon on the ground, from where the unit
// stood when its path came through its way points, in the unit's colour. Redrawn only when the
// unit's path changes.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "utilities/algorithms/astarpathfinding/Unit.h"

namespace engine {
class Mesh;
}

namespace app {

class LabPathLine : public engine::Component {
public:
    engine::Ref<Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding::Unit> unit;
    float width = 0.16f;
    float height = 0.06f;  // above the ground, over the grid's tiles

    void Awake() override;
    void Update() override;

private:
    void Rebuild(const glm::vec3& from, const std::vector<glm::vec3>& wayPoints);

    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<glm::vec3> _drawn;
};

}  // namespace app
