#pragma once
// The game's one random generator, seedable so that a run can be repeated (--seed). Our own
// generator and distributions, because std's distributions differ between library versions and a
// seed must give the same game everywhere.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // An integer in [min, max): the upper bound is excluded; min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max]: both bounds can come out.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
    static std::uint64_t NextBits();
};

}  // namespace engine
