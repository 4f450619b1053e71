// The grid's A* search on a 100 x 100 grid with walls and scattered blocks, beside the same search
// over std::priority_queue. Both sides use the grid's own neighbours, step costs and closed set;
// only the open set differs: the library's heap (items know their slot, so a cheaper way to an
// open node is sifted up in place) against a priority queue that cannot update an entry and so
// takes a second one, skipping the stale entry when it comes out. The same 40 start and end pairs
// (all reachable) are searched in turn, in ABBA order, and both sides must agree on every cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <queue>
#include <random>
#include <unordered_set>
#include <vector>

#include "bench/support/SideBySide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "utilities/algorithms/astarpathfinding/Grid.h"
#include "utilities/algorithms/astarpathfinding/PathFinding.h"

namespace {

namespace astar = Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding;
using astar::Node;

constexpr int kSide = 100;
constexpr int kPairs = 40;

bool SearchWithPriorityQueue(astar::Grid& g, Node& start, Node& end) {
    struct Entry {
        int f, h, g;
        Node* node;
    };
    auto later = [](const Entry& a, const Entry& b) {
        return a.f > b.f || (a.f == b.f && a.h > b.h);
    };
    std::vector<Entry> storage;
    storage.reserve(static_cast<std::size_t>(g.MaxSize()));
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later, std::move(storage));
    std::vector<char> opened(static_cast<std::size_t>(g.MaxSize()), 0);
    auto slot = [&](const Node& n) {
        return static_cast<std::size_t>(n.GridX * g.gridSize.y + n.GridY);
    };
    std::unordered_set<const Node*> closed;
    start.GCost = 0;
    start.HCost = astar::PathFinding::GetDistance(start, end);
    start.parent = nullptr;
    open.push({start.FCost(), start.HCost, 0, &start});
    opened[slot(start)] = 1;
    while (!open.empty()) {
        const Entry e = open.top();
        open.pop();
        if (e.g != e.node->GCost || closed.contains(e.node)) continue;  // a stale entry
        Node& current = *e.node;
        closed.insert(&current);
        if (&current == &end) return true;
        for (Node* n : g.GetNeighbours(current)) {
            if (!n->Walkable || closed.contains(n)) continue;
            const int cost = current.GCost + astar::PathFinding::GetDistance(current, *n);
            if (cost < n->GCost || !opened[slot(*n)]) {
                n->GCost = cost;
                n->HCost = astar::PathFinding::GetDistance(*n, end);
                n->parent = &current;
                opened[slot(*n)] = 1;
                open.push({n->FCost(), n->HCost, cost, n});
            }
        }
    }
    return false;
}

struct Maze {
    engine::World world;
    astar::Grid* grid = nullptr;
    astar::PathFinding* finder = nullptr;
    std::vector<std::pair<Node*, Node*>> pairs;
    bool agreed = true;

    Maze() {
        engine::Log::SetEcho(false);
        engine::Physics::Install(world);
        std::mt19937 rng(7);
        auto wall = [&](float x, float z, float w, float d) {
            engine::SceneObject& obj = world.CreateObject("Wall");
            obj.transform().SetPosition({x, 0, z});
            obj.AddComponent<engine::BoxCollider>().SetSize({w, 1, d});
            obj.layer = 1;
        };
        // Walls across the grid with a gap at alternate ends, and blocks scattered between.
        for (int k = 0; k < 11; ++k) {
            const float x = -40.0f + 8.0f * static_cast<float>(k);
            wall(x, k % 2 == 0 ? 8.0f : -8.0f, 1.0f, 84.0f);
        }
        std::uniform_real_distribution<float> at(-48.0f, 48.0f), size(1.0f, 3.0f);
        for (int i = 0; i < 250; ++i)
            wall(at(rng), at(rng), size(rng), size(rng));
        engine::SceneObject& obj = world.CreateObject("PathGrid");
        obj.SetActive(false);
        grid = &obj.AddComponent<astar::Grid>();
        grid->GridWorldSize = {static_cast<float>(kSide), static_cast<float>(kSide)};
        grid->NodeRadius = 0.5f;
        grid->AllowDiagonalMovement = true;
        grid->UnwalkableLayer = engine::LayerBit(1);
        finder = &obj.AddComponent<astar::PathFinding>();
        obj.SetActive(true);

        std::vector<Node*> open;
        for (Node& n : grid->grid)
            if (n.Walkable) open.push_back(&n);
        while (static_cast<int>(pairs.size()) < kPairs) {
            Node* a = open[rng() % open.size()];
            Node* b = open[rng() % open.size()];
            if (a == b || !finder->Search(*a, *b)) continue;
            const int viaHeap = b->GCost;
            if (!SearchWithPriorityQueue(*grid, *a, *b) || b->GCost != viaHeap) agreed = false;
            pairs.emplace_back(a, b);
        }
    }
};

Maze& TheMaze() {
    static Maze maze;
    return maze;
}

void BM_AStarHeapBesidePriorityQueue(benchmark::State& state) {
    Maze& maze = TheMaze();
    if (!maze.agreed) {
        state.SkipWithError("the two searches disagree on a path's cost");
        return;
    }
    bench_support::SideBySide timing;
    std::size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        // Plain locals, not a structured binding: clang 14 cannot capture bindings in a lambda.
        Node* a = maze.pairs[next].first;
        Node* b = maze.pairs[next].second;
        next = (next + 1) % maze.pairs.size();
        timing.Round([&] { found += maze.finder->Search(*a, *b); },
                     [&] { found += SearchWithPriorityQueue(*maze.grid, *a, *b); });
    }
    benchmark::DoNotOptimize(found);
    timing.Report(state, "heap", "priority_queue");
    state.counters["walkable"] = static_cast<double>(std::count_if(
        maze.grid->grid.begin(), maze.grid->grid.end(), [](const Node& n) { return n.Walkable; }));
}
BENCHMARK(BM_AStarHeapBesidePriorityQueue)->Unit(benchmark::kMillisecond);

// One side alone, pair after pair.
template <bool kHeap>
void BM_AStar(benchmark::State& state) {
    Maze& maze = TheMaze();
    std::size_t next = 0;
    for (auto _ : state) {
        // Plain locals, not a structured binding: clang 14 cannot capture bindings in a lambda.
        Node* a = maze.pairs[next].first;
        Node* b = maze.pairs[next].second;
        next = (next + 1) % maze.pairs.size();
        benchmark::DoNotOptimize(kHeap ? maze.finder->Search(*a, *b)
                                       : SearchWithPriorityQueue(*maze.grid, *a, *b));
    }
}
BENCHMARK(BM_AStar<true>)->Name("BM_AStarHeap")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar<false>)->Name("BM_AStarPriorityQueue")->Unit(benchmark::kMicrosecond);

}  // namespace
