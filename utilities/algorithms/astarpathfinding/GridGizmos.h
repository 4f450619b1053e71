#pragma once
// GridGizmos: draws a Grid the way an editor would, in the scene itself: a tile per node (walkable
// and unwalkable in two colours, GapBetweenNodes apart) and the nodes of the grid's last path over
// them. It honours the grid's ShowHelperGizmos and OnlyDrawPath, and redraws the path only when it
// changes. Put it on the grid's object (after the Grid) or on any object with `grid` set.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Mesh;
class SceneObject;
}  // namespace engine

namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

class Grid;
class Node;

class GridGizmos : public engine::Component {
public:
    engine::Ref<Grid> grid;
    glm::vec4 walkableColor{0.82f, 0.86f, 0.90f, 1.0f};
    glm::vec4 unwalkableColor{0.80f, 0.30f, 0.30f, 1.0f};
    glm::vec4 pathColor{0.12f, 0.14f, 0.22f, 1.0f};

    void Start() override;
    void Update() override;

    const std::shared_ptr<engine::Mesh>& cellsMesh() const { return _cells; }
    const std::shared_ptr<engine::Mesh>& pathMesh() const { return _path; }

private:
    void BuildCells();
    void BuildPath();

    engine::Ref<engine::SceneObject> _cellsObject, _pathObject;
    std::shared_ptr<engine::Mesh> _cells, _path;
    std::vector<const Node*> _drawnPath;
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
