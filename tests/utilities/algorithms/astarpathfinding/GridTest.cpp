// The grid: its nodes and their obstacle test in either plane, neighbours in loop order, the
// clamped lookup, and the nodes' priority.
#include <gtest/gtest.h>

#include "PathGridScene.h"
#include "engine/core/Log.h"

namespace astar_test {
namespace {

using astar::Node;

TEST_F(PathGridScene, BuildsNodesAtTheirCentresAndLogsTheCount) {
    // The capture has to exist before the grid is built, because the node count is logged during
    // the build.
    engine::Log::Capture capture;
    world.CreateObject("Unused");
    astar::Grid& g = Build({3, 2}, true);
    EXPECT_EQ(g.GridSize(), glm::ivec2(3, 2)) << "nodes across and along the grid";
    EXPECT_EQ(g.MaxSize(), 6) << "the grid's node count";
    EXPECT_FLOAT_EQ(g.nodeDiameter, 1.0f) << "a node's diameter";
    EXPECT_TRUE(capture.Contains("Grid size = 6")) << "the node count is logged";
    // The grid is centred on the origin: three nodes of diameter 1 have their centres at x = -1,
    // 0, 1, and two rows have theirs at z = -0.5 and 0.5.
    EXPECT_EQ(g.NodeAt(0, 0).WorldPoint, glm::vec3(-1.0f, 0.0f, -0.5f)) << "x right, z ahead";
    EXPECT_EQ(g.NodeAt(2, 1).WorldPoint, glm::vec3(1.0f, 0.0f, 0.5f))
        << "the far corner's node centre";
    EXPECT_EQ(g.NodeAt(2, 1).GridX, 2) << "a node knows its column";
    EXPECT_EQ(g.NodeAt(2, 1).GridY, 1) << "a node knows its row";
}

TEST_F(PathGridScene, ObstaclesOfTheUnwalkableLayerBlockNodesIn3D) {
    // In a 5 by 5 grid the centres run from -2 to 2, so an index is the coordinate plus 2: x = -1
    // is column 1 and z = 1 is row 3.
    Obstacle({-1, 0, 1}, {0.5f, 3, 0.5f});                 // over node (1, 3)
    Obstacle({1, 0, -1}, {0.5f, 3, 0.5f}, kBlocking + 1);  // another layer: blocks nothing
    Obstacle({1, 5, 1}, {0.5f, 0.5f, 0.5f});               // high above node (3, 3)
    astar::Grid& g = Build({5, 5}, true);
    // Counting over the whole grid also catches nodes blocked by mistake, beyond the few that are
    // checked by name.
    int blocked = 0;
    for (const Node& n : g._Grid())
        blocked += n.Walkable ? 0 : 1;
    EXPECT_EQ(blocked, 1) << "one node under the one obstacle that counts";
    EXPECT_FALSE(g.NodeAt(1, 3).Walkable) << "the obstacle's node is blocked";
    EXPECT_TRUE(g.NodeAt(3, 1).Walkable) << "the other layer";
    EXPECT_TRUE(g.NodeAt(3, 3).Walkable) << "a sphere of the node's radius does not reach y = 5";
}

TEST_F(PathGridScene, InTheXYPlaneOutlinesBlockWhateverTheirDepth) {
    // In this mode the row comes from y, so (1, 0) falls on column 1 + 2 = 3 and row 0 + 2 = 2,
    // while the depth of 40 must make no difference.
    Obstacle({1, 0, 40}, {0.5f, 0.5f, 0.5f});  // far along z, over node (3, 2)
    astar::Grid& g = Build({5, 5}, true, astar::Mode::TwoDimensional);
    EXPECT_EQ(g.NodeAt(3, 2).WorldPoint, glm::vec3(1.0f, 0.0f, 0.0f)) << "x right, y ahead";
    EXPECT_FALSE(g.NodeAt(3, 2).Walkable) << "seen along z it covers the node";
    EXPECT_TRUE(g.NodeAt(2, 3).Walkable) << "a node beside the outline stays walkable";
}

struct NeighbourCase {
    std::string name;
    glm::ivec2 node;
    bool diagonal;
    std::vector<glm::ivec2> expected;  // in order
};

// The expected order runs through the columns first and through the rows inside a column. The node
// itself and places outside the grid are left out; without diagonals so are nodes that differ in
// both column and row.
TEST(GridNeighbours, FollowTheLoopOrderWithAndWithoutDiagonals) {
    const NeighbourCase cases[] = {
        {"corner straight", {0, 0}, false, {{0, 1}, {1, 0}}},
        {"corner diagonal", {0, 0}, true, {{0, 1}, {1, 0}, {1, 1}}},
        {"edge straight", {1, 0}, false, {{0, 0}, {1, 1}, {2, 0}}},
        {"centre straight", {1, 1}, false, {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
        {"centre diagonal",
         {1, 1},
         true,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {"far corner diagonal", {2, 2}, true, {{1, 1}, {1, 2}, {2, 1}}},
    };
    for (const NeighbourCase& c : cases) {
        engine::World world;
        engine::SceneObject& obj = world.CreateObject("Grid");
        // The object stays inactive until the size and the diagonal switch are set. Nothing here
        // calls CreateGrid, so the nodes come from the activation below and must find both fields
        // ready.
        obj.SetActive(false);
        auto& g = obj.AddComponent<astar::Grid>();
        g.GridWorldSize = {3, 3};
        g.AllowDiagonalMovement = c.diagonal;
        obj.SetActive(true);
        std::vector<glm::ivec2> got;
        // The neighbours come back as pointers to nodes, so their grid positions are copied out to
        // be compared as plain values.
        for (const Node* n : g.GetNeighbours(g.NodeAt(c.node.x, c.node.y)))
            got.emplace_back(n->GridX, n->GridY);
        EXPECT_EQ(got, c.expected) << "the neighbours in loop order: " << c.name;
    }
}

struct LookupCase {
    glm::vec3 world;
    glm::ivec2 node;
    const char* why;
};

TEST_F(PathGridScene, LookupClampsToTheBorderAndTreatsTheGridAsCentredOnTheOrigin) {
    astar::Grid& g = Build({4, 3}, true);
    // A position's share of the grid's extent is scaled by the node count less one, then rounded.
    // For z = -1 over an extent of 3 that is (-1 + 1.5) / 3 * 2 = 0.33, so row 0.
    const LookupCase cases[] = {
        {{0.4f, 0, 0}, {2, 1}, "near the middle: x 3 x 0.6 = 1.8 rounds to 2"},
        {{-1.5f, 0, -1}, {0, 0}, "a node's own centre"},
        {{-50, 0, 0}, {0, 1}, "far left clamps to the left column"},
        {{50, 0, 50}, {3, 2}, "far beyond the corner clamps to it"},
        {{0.5f, 99, -7}, {2, 0}, "the height is not looked at; z below clamps to row 0"},
    };
    for (const LookupCase& c : cases) {
        const Node* n = g.GetNodeFromWorldPosition(c.world);
        ASSERT_NE(n, nullptr) << c.why;
        EXPECT_EQ(glm::ivec2(n->GridX, n->GridY), c.node) << c.why;
    }
    // Were the object's position subtracted, x = 100 would be the middle of the grid; instead it
    // lies far to the right and clamps to the last of four columns, 3.
    g.transform().SetPosition({100, 0, 0});
    const Node* n = g.GetNodeFromWorldPosition({100, 0, 0});
    EXPECT_EQ(n->GridX, 3) << "the lookup ignores where the grid's object stands";
}

TEST(GridLookup, AGridOfNoNodesFindsNone) {
    engine::World world;
    auto& g = world.CreateObject("Grid").AddComponent<astar::Grid>();
    g.GridWorldSize = {0, 0};
    // The object is already active when the component is added, so the size is set afterwards and
    // the grid is rebuilt by hand to take it up.
    g.CreateGrid();
    EXPECT_EQ(g.GetNodeFromWorldPosition({0, 0, 0}), nullptr) << "no node to give back";
}

struct PriorityCase {
    int g1, h1, g2, h2;
    // A positive sign means that a comes out before b, the reverse of the usual comparison where
    // the smaller value gives a negative result.
    int sign;  // of a.CompareTo(b)
    const char* why;
};

// F is the sum of G and H, so 10 + 10 beats 20 + 10. At 10 + 20 against 20 + 10 the totals tie at
// 30, and the lower H decides.
TEST(NodePriority, LowerTotalFirstThenLowerCostToTheEnd) {
    const PriorityCase cases[] = {
        {10, 10, 20, 10, 1, "lower F comes out first"},
        {30, 10, 10, 10, -1, "higher F later"},
        {10, 20, 20, 10, -1, "equal F: the higher H later"},
        {20, 10, 10, 20, 1, "equal F: the lower H first"},
        {14, 14, 14, 14, 0, "equal"},
    };
    for (const PriorityCase& c : cases) {
        Node a, b;
        a.GCost = c.g1;
        a.HCost = c.h1;
        b.GCost = c.g2;
        b.HCost = c.h2;
        const int got = a.CompareTo(b);
        // Reduces the result to -1, 0 or 1, so CompareTo is free to return any size of number: 5
        // becomes 1 - 0 = 1.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.why;
    }
}

}  // namespace
}  // namespace astar_test
