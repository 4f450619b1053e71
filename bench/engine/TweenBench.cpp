// The Tweens phase with many tweens running: what one tween costs per frame. Tweens last far
// longer than the run, so every iteration updates all of them; the "per_tween" counter is the time
// of one tween's update.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kLong = 1.0e6f;

void Report(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_tween"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TweensLocalMove(benchmark::State& state) {
    engine::World world;
    engine::Tweens& tweens = engine::Tweens::Install(world);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        tweens.LocalMove(world.CreateObject("Obj"), {1.0f, 2.0f, 3.0f}, kLong);
    }
    world.Frame(1.0f / 60.0f);  // first updates read the start values
    for (auto _ : state)
        world.RunPhase(engine::FramePhase::Tweens);
    Report(state, count);
}
BENCHMARK(BM_TweensLocalMove)->Arg(10000);

void BM_TweensIntThroughGetterAndSetter(benchmark::State& state) {
    engine::World world;
    engine::Tweens& tweens = engine::Tweens::Install(world);
    const int count = static_cast<int>(state.range(0));
    std::vector<int> values(count, 0);
    for (int i = 0; i < count; ++i) {
        int* v = &values[i];
        tweens.Int([v] { return *v; }, [v](int x) { *v = x; }, 1000000, kLong);
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state)
        world.RunPhase(engine::FramePhase::Tweens);
    benchmark::DoNotOptimize(values.data());
    Report(state, count);
}
BENCHMARK(BM_TweensIntThroughGetterAndSetter)->Arg(10000);

// Sequences of a scale and a move side by side, as the game's pop-ups and pulses are built.
void BM_TweensSequences(benchmark::State& state) {
    engine::World world;
    engine::Tweens& tweens = engine::Tweens::Install(world);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& obj = world.CreateObject("Obj");
        tweens.CreateSequence()
            .AppendInterval(0.01f)
            .Append(tweens.Scale(obj, 1.05f, kLong))
            .Join(tweens.MoveAxis(obj, engine::Axis::Y, 4.0f, kLong))
            .SetLoops(-1);
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state)
        world.RunPhase(engine::FramePhase::Tweens);
    Report(state, count);
}
BENCHMARK(BM_TweensSequences)->Arg(1000)->Arg(10000);

// Short tweens that end and are replaced all the time: the pool's reuse, not its growth.
void BM_TweensChurn(benchmark::State& state) {
    engine::World world;
    engine::Tweens& tweens = engine::Tweens::Install(world);
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(&world.CreateObject("Obj"));
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < count / 10; ++i) {
            tweens.Scale(*objects[next], 2.0f, 0.1f);
            next = (next + 1) % count;
        }
        world.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * (count / 10));
}
BENCHMARK(BM_TweensChurn)->Arg(10000);

}  // namespace
