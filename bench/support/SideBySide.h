#pragma once
// Times two sides doing the same work, step by step, in ABBA order (A B, then B A), so that the
// side that runs second in a pair (warm caches, a clock that has just boosted) favours neither.
// Each side's steps are timed on their own; the report gives each side's mean time per step and
// their ratio. Run with repetitions to see the ratio's spread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace bench_support {

class SideBySide {
public:
    // One round: two steps of each side.
    template <class A, class B>
    void Round(A&& stepA, B&& stepB) {
        _a += Time(stepA);
        _b += Time(stepB);
        _b += Time(stepB);
        _a += Time(stepA);
        _steps += 2;
    }

    // Counters "<a>_us" and "<b>_us" (mean per step) and "ratio" (a over b).
    void Report(benchmark::State& state, const std::string& a, const std::string& b) const {
        if (_steps == 0) return;
        const double steps = static_cast<double>(_steps);
        state.counters[a + "_us"] = _a / steps * 1e6;
        state.counters[b + "_us"] = _b / steps * 1e6;
        state.counters["ratio"] = _b > 0.0 ? _a / _b : 0.0;
    }

private:
    template <class Step>
    static double Time(Step&& step) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(t1 - t0).count();
    }

    double _a = 0.0;
    double _b = 0.0;
    std::int64_t _steps = 0;
};

// How a side-by-side benchmark runs: a fixed number of rounds, repeated, reported as the
// repetitions' aggregates (which give the ratio's spread), in microseconds. For Apply().
template <int Rounds, int Repetitions>
void SideBySideRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(Rounds)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench_support
