// The search: the A* path and its way points, one frame after the request, the request queue's
// order, the end node moved off an obstacle, searches that cannot succeed, and agreement with a
// plain Dijkstra search on random grids.
#include <gtest/gtest.h>

#include <climits>
#include <queue>
#include <random>

#include "PathGridScene.h"
#include "engine/core/Log.h"

namespace astar_test {
namespace {

using astar::Node;

// Asks for two paths in the same frame, from its first Update.
class TwoAsks : public engine::Component {
public:
    std::function<void()> ask;
    void Update() override {
        // The function is moved out before it is called, so ask is already empty while it runs and
        // later Updates do nothing. The requests are therefore made exactly once, however many
        // frames the test runs.
        if (ask) std::exchange(ask, nullptr)();
    }
};

// Nodes lie one unit apart, so (-1, 0, -1) is node (0, 0) and (1, 0, 1) is node (2, 2). The way
// through (1, 1) takes two diagonal steps of 14 each, which gives 28.
TEST_F(PathGridScene, CornerToCornerOfThreeByThreeCostsTwentyEightThroughTheCentre) {
    astar::Grid& g = Build({3, 3}, true);
    // Starts after Build, so that only lines logged by the request and its search are counted
    // below.
    engine::Log::Capture capture;
    Request({-1, 0, -1}, {1, 0, 1});
    const std::int64_t asked = world.time().frameCount;
    EXPECT_TRUE(answers.empty()) << "nothing in the frame of the search";
    testing_support::RunFrames(world, 3);
    ASSERT_EQ(answers.size(), 1u) << "one answer for the one request";
    EXPECT_EQ(answers[0].frame, asked + 1) << "the result comes one frame later";
    EXPECT_TRUE(answers[0].success) << "the corners are joined";
    ASSERT_EQ(answers[0].wayPoints.size(), 1u) << "one turn";
    EXPECT_EQ(answers[0].wayPoints[0], glm::vec3(0, 0, 0)) << "the centre";
    EXPECT_EQ(g.NodeAt(2, 2).GCost, 28) << "two diagonal steps";
    // Path is stored backwards, from the end node to the first step after the start. Code that
    // wants it in walking order has to reverse it and put the start in front.
    ASSERT_EQ(g.Path.size(), 2u) << "end first, the start left out";
    EXPECT_EQ(g.Path[0], &g.NodeAt(2, 2)) << "the path ends on the far corner";
    EXPECT_EQ(g.Path[1], &g.NodeAt(1, 1)) << "the path goes through the centre";
    EXPECT_EQ(capture.CountContaining("Direction changed"), 1u)
        << "one change of direction is logged";
    EXPECT_EQ(capture.CountContaining("Path found in = "), 1u)
        << "the search's time is logged once";
    EXPECT_EQ(capture.CountContaining("PathRequestQueue.Count = 0"), 1u)
        << "the queue is found empty once the answer is given";
}

TEST_F(PathGridScene, TwoRequestsInOneFrameAreAnsweredInOrderOneFrameApart) {
    Build({5, 5}, true);
    auto& asker = world.CreateObject("Asker").AddComponent<TwoAsks>();
    std::int64_t askedIn = -1;
    // Runs inside an Update, so both requests and the frame number belong to the same frame. The
    // lambda holds references to locals of the test, which is fine because it is called during
    // RunFrames below.
    asker.ask = [&] {
        askedIn = world.time().frameCount;
        Request({-2, 0, -2}, {2, 0, 2}, "first");
        Request({2, 0, -2}, {-2, 0, 0}, "second");
        EXPECT_TRUE(manager->isProcessingPath) << "the first is being served";
        // A request leaves the queue when its service begins, so of two requests just one is still
        // queued here.
        EXPECT_EQ(manager->PathRequestQueue.size(), 1u) << "the second waits";
    };
    testing_support::RunFrames(world, 5);
    ASSERT_EQ(answers.size(), 2u) << "one answer for each request";
    EXPECT_EQ(answers[0].tag, "first") << "the first request is answered first";
    EXPECT_EQ(answers[1].tag, "second") << "the second request is answered second";
    EXPECT_EQ(answers[0].frame, askedIn + 1) << "the first answer comes one frame after the asking";
    EXPECT_EQ(answers[1].frame, askedIn + 2) << "served after the first, one at a time";
    EXPECT_TRUE(answers[0].success && answers[1].success) << "both paths are found";
    EXPECT_FALSE(manager->isProcessingPath) << "idle again";
}

TEST_F(PathGridScene, AnUnwalkableEndMovesToTheNearestWalkableNodeAfterAnError) {
    Obstacle({0, 0, 0}, {0.5f, 1, 0.5f});  // blocks the centre node (2, 2)
    // The obstacle has to be there before Build, because the grid settles which nodes are walkable
    // when it is made. With a 5 by 5 grid the world position (0, 0, 0) falls on node (2, 2).
    astar::Grid& g = Build({5, 5}, true);
    engine::Log::Capture capture;
    Request({2, 0, 2}, {0, 0, 0});
    testing_support::RunFrames(world, 2);
    ASSERT_EQ(answers.size(), 1u) << "one answer for the request";
    EXPECT_TRUE(answers[0].success) << "a path to the moved end";
    ASSERT_FALSE(g.Path.empty()) << "a path came back to the moved end";
    // Path.front() is the end the search really used. The neighbours of (2, 2) are visited from
    // the lowest x and y upwards, so (1, 1) is met first and replaces the blocked node.
    EXPECT_EQ(g.Path.front(), &g.NodeAt(1, 1)) << "the centre's first neighbour in loop order";
    ASSERT_GE(capture.lines().size(), 2u) << "the error and the search's own lines are logged";
    EXPECT_EQ(capture.lines()[0].text, "End Node NOT Walkable") << "logged first";
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error) << "a blocked end is an error";
}

TEST_F(PathGridScene, TheNearestNodeSearchWalksOutRingByRing) {
    // The centre and its whole first ring blocked: the first walkable node of the second ring met
    // in walking order is (0, 0), found through (1, 1).
    Obstacle({0, 0, 0}, {2.5f, 1, 2.5f});
    // The block reaches from -1.25 to 1.25 on x and z. That covers the nodes centred at -1, 0 and
    // 1, while the nodes at -2 and 2 begin at 1.5 from the centre and stay free.
    astar::Grid& g = Build({5, 5}, true);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            ASSERT_FALSE(g.NodeAt(x, y).Walkable) << "the centre block covers the first ring";
    EXPECT_EQ(finder->FindNearestNode(g.NodeAt(2, 2)), &g.NodeAt(0, 0))
        << "the first walkable node of the second ring in walking order";
}

TEST_F(PathGridScene, SearchesThatCannotSucceedEndAndSaySo) {
    // A wall across the whole grid at x = 0 (column 2), ends on either side.
    Obstacle({0, 0, 0}, {0.5f, 1, 10});
    // The wall is 10 long on a grid 5 wide, so there is no way round its ends, and at 0.5 thick it
    // blocks column 2 alone.
    astar::Grid& g = Build({5, 5}, true);
    Request({-2, 0, 0}, {2, 0, 0}, "walled off");
    // The start is the blocked node (2, 2). Unlike a blocked end, a blocked start is not moved to
    // a free neighbour: the request fails although the end's side is open.
    Request({0, 0, 0}, {2, 0, 0}, "start on the wall");
    // The two requests are answered one frame apart, so four frames leave room for both.
    testing_support::RunFrames(world, 4);
    ASSERT_EQ(answers.size(), 2u) << "one answer for each request";
    for (const Answer& a : answers) {
        EXPECT_FALSE(a.success) << a.tag << ": no path through the wall";
        EXPECT_TRUE(a.wayPoints.empty()) << a.tag << ": a failed search gives no way points";
    }
    // Nothing walkable at all: the end cannot move anywhere, and the search must still end.
    for (Node& n : g.grid)
        n.Walkable = false;
    engine::Log::Capture capture;
    Request({-2, 0, 0}, {2, 0, 0}, "nothing walkable");
    // Called directly, outside the request queue. The ring search must remember the nodes it has
    // visited or otherwise run dry, since no walkable node will ever stop it; callers have to
    // expect null.
    EXPECT_EQ(finder->FindNearestNode(g.NodeAt(4, 2)), nullptr) << "runs out instead of looping";
    testing_support::RunFrames(world, 2);
    ASSERT_EQ(answers.size(), 3u) << "the request on a grid with nothing walkable is answered";
    EXPECT_FALSE(answers[2].success) << "nothing walkable gives no path";
    EXPECT_TRUE(capture.Contains("End Node NOT Walkable")) << "the blocked end is named";
    // A failed search must clear this flag just as a successful one does, or each later request
    // would wait in the queue for good.
    EXPECT_FALSE(manager->isProcessingPath) << "the queue is free for the next request";
}

TEST(PathRequests, WithoutAManagerTheCallbackHearsOfAFailureAtOnce) {
    engine::World world;  // no manager in this world, and any earlier one is gone
    // Instance is static and so shared by all worlds in the process. Resetting it keeps a manager
    // from another test from taking this request.
    astar::PathRequestManager::Instance.reset();
    bool heard = false, success = true;
    engine::Log::Capture capture;
    // RequestPath is static and can be called with no manager. The callback then runs before the
    // call returns, so no frame is needed and capturing the locals by reference is enough.
    astar::PathRequestManager::RequestPath({0, 0, 0}, {1, 0, 1}, [&](const auto&, bool ok) {
        heard = true;
        success = ok;
    });
    EXPECT_TRUE(heard) << "the callback is called at once";
    EXPECT_FALSE(success) << "with no manager the request fails";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "the missing manager is one error";
}

// Plain Dijkstra over the same nodes, moves and step costs; INT_MAX where the end is unreachable.
int DijkstraCost(astar::Grid& g, Node& start, Node& end) {
    // INT_MAX marks a node not reached yet. It is never added to, because only nodes with a real
    // cost enter the queue.
    std::vector<int> cost(g.grid.size(), INT_MAX);
    auto index = [&](const Node& n) {
        // Numbers the nodes column by column: with gridSize.y = 5, node (2, 3) gets 2 * 5 + 3 =
        // 13. The number is used only for the cost table here.
        return static_cast<std::size_t>(n.GridX * g.gridSize.y + n.GridY);
    };
    using Entry = std::pair<int, Node*>;
    // std::greater turns the queue into one that gives the cheapest entry first. Equal costs are
    // ordered by node pointer, which can change the visiting order but not the resulting cost.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[index(start)] = 0;
    open.push({0, &start});
    while (!open.empty()) {
        auto [c, node] = open.top();
        open.pop();
        // A cheaper way to a node is pushed as a second entry instead of changing the first. If a
        // node was queued at 28 and later at 24, the 28 entry comes out last and is skipped here.
        if (c > cost[index(*node)]) continue;
        // Step costs are not negative, so the cost is final when the end is taken from the queue.
        // When start and end are the same node the answer is 0 at once.
        if (node == &end) return c;
        for (Node* n : g.GetNeighbours(*node)) {
            if (!n->Walkable) continue;
            // Uses the same GetDistance as the search under test, so the two costs are in the same
            // units and can be compared exactly.
            const int next = c + astar::PathFinding::GetDistance(*node, *n);
            if (next < cost[index(*n)]) {
                cost[index(*n)] = next;
                open.push({next, n});
            }
        }
    }
    return INT_MAX;
}

// Many searches on each grid, so that costs and parents left from earlier searches are there.
TEST_F(PathGridScene, PathsAgreeInCostWithDijkstraOnRandomGrids) {
    // A fixed seed repeats the same grids on each run, so a round and search number in a failure
    // message leads back to the same case.
    std::mt19937 rng(20240611);
    int found = 0, unreachable = 0;
    for (int round = 0; round < 60; ++round) {
        // Each round has its own world instead of the fixture's, and Build is not called, so no
        // other manager is awake to receive the requests.
        engine::World local;
        engine::Physics::Install(local);
        engine::SceneObject& obj = local.CreateObject("PathGrid");
        // Switched off until all three components are added and the grid is configured, so that
        // the grid is made with this round's size.
        obj.SetActive(false);
        auto& g = obj.AddComponent<astar::Grid>();
        // Both sides run from 2 to 19 nodes, so most grids are not square and a mix-up of x and y
        // would show.
        const int w = 2 + static_cast<int>(rng() % 18), h = 2 + static_cast<int>(rng() % 18);
        g.GridWorldSize = {static_cast<float>(w), static_cast<float>(h)};
        g.AllowDiagonalMovement = rng() % 2 == 0;
        obj.AddComponent<astar::PathRequestManager>();
        obj.AddComponent<astar::PathFinding>();
        obj.SetActive(true);
        // The blocked share is 0.00 to 0.44. A draw lies in [0, 1) and must be at least the share,
        // so a share of 0 leaves every node walkable.
        const float density = static_cast<float>(rng() % 45) / 100.0f;
        std::vector<Node*> open;
        for (Node& n : g.grid) {
            n.Walkable = std::uniform_real_distribution<float>(0, 1)(rng) >= density;
            if (n.Walkable) open.push_back(&n);
        }
        if (open.size() < 2) continue;
        for (int search = 0; search < 6; ++search) {
            // Start and end are drawn separately from the walkable nodes, so they may be the same
            // node; the checks below allow for that.
            Node& start = *open[rng() % open.size()];
            Node& end = *open[rng() % open.size()];
            bool success = false, heard = false;
            astar::PathRequestManager::RequestPath(start.WorldPoint, end.WorldPoint,
                                                   [&](const auto&, bool ok) {
                                                       heard = true;
                                                       success = ok;
                                                   });
            // The callback holds references to this iteration's locals, so the answer has to
            // arrive before the iteration ends. It comes one frame after the request, and two
            // frames cover it.
            testing_support::RunFrames(local, 2);
            ASSERT_TRUE(heard) << "every request is answered, round " << round << " search "
                               << search;
            const int expected = DijkstraCost(g, start, end);
            const std::string where = "round " + std::to_string(round) + " search " +
                                      std::to_string(search) + " on " + std::to_string(w) + "x" +
                                      std::to_string(h);
            ASSERT_EQ(success, expected != INT_MAX) << where << ": found exactly when reachable";
            if (!success) {
                ++unreachable;
                continue;
            }
            ++found;
            // Path runs from the end backwards and leaves out the start, so the start goes first
            // and the rest is added in reverse.
            std::vector<const Node*> nodes{&start};
            for (auto it = g.Path.rbegin(); it != g.Path.rend(); ++it) {
                nodes.push_back(*it);
                ASSERT_TRUE((*it)->Walkable) << where << ": the path crosses only walkable nodes";
            }
            // A search from a node to itself has a cost of 0, so only the start is kept, whatever
            // Path holds; the step check below then has nothing to compare.
            if (&start == &end) nodes.resize(1);
            EXPECT_EQ(CostOf(nodes), expected) << where << ": as cheap as Dijkstra's";
            EXPECT_EQ(end.GCost, expected) << where << ": the end node's cost reads the same";
            for (std::size_t i = 1; i < nodes.size(); ++i) {
                // A diagonal move changes x and y by one each, a sum of 2; a straight move gives
                // 1. Without diagonals, a sum of 2 is a move the grid forbids.
                EXPECT_LE(std::abs(nodes[i]->GridX - nodes[i - 1]->GridX) +
                              std::abs(nodes[i]->GridY - nodes[i - 1]->GridY),
                          g.AllowDiagonalMovement ? 2 : 1)
                    << where << ": each step is a move the grid allows";
            }
        }
    }
    // Guards the test itself: of at most 60 * 6 = 360 searches, enough must end each way, or the
    // comparisons above would prove little.
    EXPECT_GT(found, 100) << "enough paths were compared";
    EXPECT_GT(unreachable, 5) << "and enough searches that could not succeed";
}

}  // namespace
}  // namespace astar_test
