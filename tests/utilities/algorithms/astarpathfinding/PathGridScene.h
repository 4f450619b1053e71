/*
 * Prepares a scene in which path requests can be sent and their results checked. Build wakes the
 * grid, the manager and the finder on one object and fills the three pointers, which are null
 * before that. Request goes through the manager's static entry, and the callback made by Record
 * adds an Answer when the result is given, so tests run frames before reading answers. Obstacles
 * meant to block nodes must be placed before Build, or the grid must be made again.
 */
#pragma once
// A world with physics and one path-finding object (Grid, PathRequestManager, PathFinding, woken
// together), and a record of the answers the request callbacks receive.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "support/FrameDriver.h"
#include "utilities/algorithms/astarpathfinding/Grid.h"
#include "utilities/algorithms/astarpathfinding/PathFinding.h"
#include "utilities/algorithms/astarpathfinding/PathRequestManager.h"

namespace astar_test {

namespace astar = Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding;

struct Answer {
    std::vector<glm::vec3> wayPoints;
    bool success = false;
    // The frame in which the callback ran, not the one in which the path was asked for.
    std::int64_t frame = 0;
    std::string tag;
};

class PathGridScene : public ::testing::Test {
protected:
    PathGridScene() : physics(engine::Physics::Install(world)) {}

    // configure runs after the defaults are set and before the object wakes, so it can override
    // any of them and still shape the grid.
    astar::Grid& Build(glm::vec2 size, bool diagonal,
                       astar::Mode mode = astar::Mode::ThreeDimensonal,
                       const std::function<void(astar::Grid&)>& configure = {}) {
        engine::SceneObject& obj = world.CreateObject("PathGrid");
        // Keeps the components asleep while they are added and configured; otherwise the grid
        // would wake before it had its size and layers.
        obj.SetActive(false);
        grid = &obj.AddComponent<astar::Grid>();
        grid->GridWorldSize = size;
        grid->NodeRadius = 0.5f;
        grid->AllowDiagonalMovement = diagonal;
        grid->Mode = mode;
        grid->UnwalkableLayer = engine::LayerBit(kBlocking);
        if (configure) configure(*grid);
        manager = &obj.AddComponent<astar::PathRequestManager>();
        finder = &obj.AddComponent<astar::PathFinding>();
        obj.SetActive(true);
        return *grid;
    }

    // The default layer is the one Build marks as unwalkable; an obstacle on another layer is
    // outside that mask.
    engine::SceneObject& Obstacle(glm::vec3 position, glm::vec3 size, int layer = kBlocking) {
        engine::SceneObject& obj = world.CreateObject("Obstacle");
        obj.transform().SetPosition(position);
        obj.AddComponent<engine::BoxCollider>().SetSize(size);
        obj.layer = layer;
        return obj;
    }

    astar::PathCallback Record(std::string tag = {}) {
        // The callback keeps a pointer to the scene, so it must not be called after the scene is
        // gone. The tag is copied and needs no such care.
        return [this, tag](const std::vector<glm::vec3>& wayPoints, bool success) {
            answers.push_back({wayPoints, success, world.time().frameCount, tag});
        };
    }

    void Request(glm::vec3 from, glm::vec3 to, std::string tag = {}) {
        astar::PathRequestManager::RequestPath(from, to, Record(std::move(tag)));
    }

    // The nodes of the last path from start to end, start included.
    std::vector<const astar::Node*> PathFrom(const astar::Node& start) const {
        std::vector<const astar::Node*> nodes{&start};
        for (auto it = grid->Path.rbegin(); it != grid->Path.rend(); ++it)
            nodes.push_back(*it);
        return nodes;
    }

    // Adds up the step costs between neighbours in the list, so a single node costs 0 and three
    // nodes along a diagonal cost 14 + 14 = 28.
    static int CostOf(const std::vector<const astar::Node*>& nodes) {
        int cost = 0;
        for (std::size_t i = 1; i < nodes.size(); ++i)
            cost += astar::PathFinding::GetDistance(*nodes[i - 1], *nodes[i]);
        return cost;
    }

    // A layer number, not a mask; Build turns it into a mask with LayerBit.
    static constexpr int kBlocking = 6;
    // Must stay declared before physics: members are built in this order, and physics is made from
    // the world.
    engine::World world;
    engine::Physics& physics;
    astar::Grid* grid = nullptr;
    astar::PathRequestManager* manager = nullptr;
    astar::PathFinding* finder = nullptr;
    std::vector<Answer> answers;
};

}  // namespace astar_test
