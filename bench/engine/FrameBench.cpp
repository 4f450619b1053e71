// The cost of the frame loop itself: objects whose components do nothing in Update, so what is
// measured is the walk, the virtual calls and the phase bookkeeping.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

struct EmptyUpdate : engine::Component {
    void Update() override {}
};

struct NoSteps : engine::Component {};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("Obj").AddComponent<EmptyUpdate>();
    world.Frame(1.0f / 60.0f);  // Start runs once; measure steady frames
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Arg(10000);

// Components without an Update cost nothing per frame: they are never put in the update list.
void BM_FrameWithoutUpdates(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("Obj").AddComponent<NoSteps>();
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithoutUpdates)->Arg(1000);

}  // namespace
