// The grid's drawing: a tile per node in its walkability's colour, the last path over them, and
// the grid's two drawing switches.
#include "utilities/algorithms/astarpathfinding/GridGizmos.h"

#include <gtest/gtest.h>

#include "PathGridScene.h"
#include "engine/render/Mesh.h"

namespace astar_test {
namespace {

TEST_F(PathGridScene, GizmosDrawTheTilesAndFollowTheLastPath) {
    // A 3 by 3 grid has its centre node at the origin, so this obstacle blocks that node and
    // leaves the ring around it open.
    Obstacle({0, 0, 0}, {0.5f, 1, 0.5f});
    astar::Grid& g = Build({3, 3}, true, astar::Mode::ThreeDimensonal,
                           [](astar::Grid& grid) { grid.GapBetweenNodes = 0.2f; });
    auto& gizmos = g.gameObject().AddComponent<astar::GridGizmos>();
    testing_support::RunFrames(world, 1);
    const engine::Mesh& cells = *gizmos.cellsMesh();
    ASSERT_EQ(cells.vertexCount(), 9 * 4) << "a quad per node";
    EXPECT_EQ(cells.GetTopology(0), engine::MeshTopology::Quads) << "the tiles are drawn as quads";
    int blocked = 0;
    // A tile owns four consecutive vertices, so vertex i * 4 is its first corner and stands for
    // the colour of the whole tile.
    for (int i = 0; i < 9; ++i)
        blocked += cells.colors()[static_cast<std::size_t>(i * 4)] == gizmos.unwalkableColor;
    EXPECT_EQ(blocked, 1) << "the centre, in the unwalkable colour";
    // Vertices 0 and 2 are a tile's width apart: a node size of 1 less the gap of 0.2 leaves 0.8.
    EXPECT_NEAR(cells.vertices()[2].x - cells.vertices()[0].x, 0.8f, 1e-5f)
        << "tiles are the node's size less the gap";
    EXPECT_EQ(gizmos.pathMesh()->vertexCount(), 0) << "no path yet";

    // Asks for a path from corner to corner, which has to go round the blocked centre.
    Request({-1, 0, -1}, {1, 0, 1});
    testing_support::RunFrames(world, 3);
    // Stops the test on an empty path, for which the vertex count below would match trivially as 0
    // = 0.
    ASSERT_FALSE(g.Path.empty()) << "a path came back from the request";
    EXPECT_EQ(gizmos.pathMesh()->vertexCount(), static_cast<int>(g.Path.size()) * 4)
        << "the new path is drawn";
    EXPECT_GT(gizmos.pathMesh()->vertices()[0].y, cells.vertices()[0].y) << "over the tiles";

    // Both pointers are taken while the objects are drawn and kept, so the later checks look at
    // the same objects after a switch.
    engine::SceneObject* cellsObj = g.gameObject().Find("GridCells");
    engine::SceneObject* pathObj = g.gameObject().Find("GridPath");
    ASSERT_TRUE(cellsObj && pathObj) << "the grid makes its two drawing objects";
    g.OnlyDrawPath = true;
    testing_support::RunFrames(world, 1);
    EXPECT_FALSE(cellsObj->activeSelf()) << "only the path";
    EXPECT_TRUE(pathObj->activeSelf()) << "the path is still drawn";
    // OnlyDrawPath is still set here, so this also shows that the general switch wins over it.
    g.ShowHelperGizmos = false;
    testing_support::RunFrames(world, 1);
    EXPECT_FALSE(pathObj->activeSelf()) << "nothing at all";
}

}  // namespace
}  // namespace astar_test
