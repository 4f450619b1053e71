// The whole cube game frame (input, one physics step with its contacts and the end line, the
// components, routines, tweens, drawing lists), one physics step per frame, beside raw Bullet
// stepping the same bodies, end line and child poses, timed side by side in ABBA order:
//   Asleep/N: N cubes at rest with sleeping allowed, as a game between shots.
//   Awake/N:  the same cubes kept awake (sleeping off): every contact solved every step.
//   Shots/N:  the game's own sleeping, and a shot every second: a twin in the line of fire, the
//             shot crossing the end line, the merge, the merged cube kicked onto the pile, the
//             next cube popping in.
// Both sides start from the same bodies, read off the real scene. After timing each benchmark
// checks what it measured (cubes in the box, asleep or awake as named, touching pairs, one merge
// per shot on both sides, the end panel closed) and fails otherwise. Five repetitions of a fixed
// number of rounds: the aggregates give the ratio's spread.
#include <benchmark/benchmark.h>

#include <string>

#include "PlozarGame.h"
#include "RawPlozarWorld.h"
#include "bench/support/SideBySide.h"

namespace plozar_bench {
namespace {

constexpr int kShotPeriod = 50;  // frames: a shot a second
constexpr int kRounds = 250;     // two steps a side each: ten seconds of game
constexpr int kRepetitions = 5;
constexpr float kHalfWidth = 6.0f;
constexpr float kNearZ = -1.0f;
constexpr float kFarZ = 38.0f;

enum class Mode { Asleep, Awake, Shots };

bool Fail(benchmark::State& state, const std::string& why) {
    state.SkipWithError(why.c_str());
    return false;
}

bool Check(benchmark::State& state, Mode mode, int count, PlozarGame& ours, RawPlozarWorld& raw,
           int oursMerges, int rawMerges) {
    if (!ours.AllInside(kHalfWidth, kNearZ, kFarZ)) return Fail(state, "ours: a cube left the box");
    if (!raw.AllInside(kHalfWidth, kNearZ, kFarZ)) return Fail(state, "raw: a cube left the box");
    if (ours.endPanelOpen()) return Fail(state, "ours: the game ended");
    if (ours.touchingPairs() < count / 2 || raw.touchingPairs() < count / 2)
        return Fail(state, "the pile lost its contacts");
    switch (mode) {
        case Mode::Asleep:
            if (ours.awake() > 0 || raw.awakeCount() > 0)
                return Fail(state, "not every cube sleeps (ours " + std::to_string(ours.awake()) +
                                       ", raw " + std::to_string(raw.awakeCount()) + ")");
            break;
        case Mode::Awake:
            if (ours.awake() < count || raw.awakeCount() < count)
                return Fail(state, "cubes fell asleep");
            break;
        case Mode::Shots: {
            const int shots = 2 * kRounds / kShotPeriod;
            if (oursMerges < shots - 1 || rawMerges < shots - 1)
                return Fail(state, "shots that did not merge (ours " + std::to_string(oursMerges) +
                                       ", raw " + std::to_string(rawMerges) + " of " +
                                       std::to_string(shots) + ")");
            break;
        }
    }
    return true;
}

template <Mode kMode>
void PlozarBesideRaw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PlozarGame ours(count, kMode != Mode::Awake);
    RawPlozarWorld raw(ours.Plan(), kMode != Mode::Awake);
    auto oursStep = [&] {
        if (kMode == Mode::Shots) {
            ours.FrameWithShots(kShotPeriod);
        } else {
            ours.Frame();
        }
    };
    auto rawStep = [&] {
        if (kMode == Mode::Shots) {
            raw.StepWithShots(kShotPeriod);
        } else {
            raw.Step();
        }
    };
    for (int i = 0; i < 4 * kShotPeriod; ++i) {  // 4 s: the pile settles (and falls asleep)
        oursStep();
        rawStep();
    }
    const int oursMerges = ours.merges();
    const int rawMerges = raw.merges();
    bench_support::SideBySide timing;
    for (auto _ : state)
        timing.Round(oursStep, rawStep);
    // Merges are counted at the start of the next cycle on our side: one more to close the last.
    for (int i = 0; i < kShotPeriod; ++i) {
        oursStep();
        rawStep();
    }
    if (!Check(state, kMode, count, ours, raw, ours.merges() - oursMerges,
               raw.merges() - rawMerges))
        return;
    timing.Report(state, "frame", "raw");
    state.counters["cubes"] = ours.cubes();
    state.counters["frame_awake"] = ours.awake();
    state.counters["raw_awake"] = raw.awakeCount();
    state.counters["frame_pairs"] = ours.touchingPairs();
    state.counters["raw_pairs"] = raw.touchingPairs();
    state.counters["steps_per_frame"] = ours.stepsPerFrame();
    if (kMode == Mode::Shots) {
        state.counters["frame_merges"] = ours.merges() - oursMerges;
        state.counters["raw_merges"] = raw.merges() - rawMerges;
    }
}

void BM_PlozarStep_Asleep(benchmark::State& state) {
    PlozarBesideRaw<Mode::Asleep>(state);
}
void BM_PlozarStep_Awake(benchmark::State& state) {
    PlozarBesideRaw<Mode::Awake>(state);
}
void BM_PlozarStep_Shots(benchmark::State& state) {
    PlozarBesideRaw<Mode::Shots>(state);
}

BENCHMARK(BM_PlozarStep_Asleep)
    ->Arg(10)
    ->Arg(60)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);
BENCHMARK(BM_PlozarStep_Awake)
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);
BENCHMARK(BM_PlozarStep_Shots)
    ->Arg(60)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);

}  // namespace
}  // namespace plozar_bench
