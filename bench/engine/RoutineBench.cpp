// The Routines phase with many routines: waiting ones (checked, not resumed) and ones resumed every
// frame. "per_routine" is the time of one routine per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"

namespace {

struct Owner : engine::Component {};

engine::Routine WaitLong() {
    for (;;)
        co_await engine::WaitSeconds(1.0e6f);
}

engine::Routine EveryFrame(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame();
    }
}

void Report(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_routine"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RoutinesWaiting(benchmark::State& state) {
    engine::World world;
    engine::Routines::Install(world);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::StartRoutine(world.CreateObject("Obj").AddComponent<Owner>(), WaitLong());
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state)
        world.RunPhase(engine::FramePhase::Routines);
    Report(state, count);
}
BENCHMARK(BM_RoutinesWaiting)->Arg(10000);

// Resumed each frame, so whole frames are run (the frame count must advance); the objects have no
// Update, so the rest of the frame costs next to nothing.
void BM_RoutinesResumedEveryFrame(benchmark::State& state) {
    engine::World world;
    engine::Routines::Install(world);
    const int count = static_cast<int>(state.range(0));
    int steps = 0;
    for (int i = 0; i < count; ++i) {
        engine::StartRoutine(world.CreateObject("Obj").AddComponent<Owner>(), EveryFrame(steps));
    }
    for (auto _ : state)
        world.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(steps);
    Report(state, count);
}
BENCHMARK(BM_RoutinesResumedEveryFrame)->Arg(10000);

}  // namespace
