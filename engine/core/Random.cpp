/*
 * Keeps one process-wide generator, seeded from the clock on first use and reseeded by Seed.
 * Integer and float draws all consume NextBits, so adding or removing a draw anywhere changes
 * every later result of a seeded run.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: small, fast and the same on every platform.
struct Generator {
    std::uint64_t s[4];
    // Kept only for CurrentSeed, so that a run seeded from the clock can be repeated too.
    std::uint64_t seed;
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    // k must stay within 1 to 63, since shifting a 64-bit value by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

void SeedGenerator(Generator& g, std::uint64_t seed) {
    g.seed = seed;
    // SplitMix advances x by reference, so the four words differ from each other even for seed 0.
    std::uint64_t x = seed;
    for (auto& word : g.s)
        word = SplitMix(x);
}

Generator& Gen() {
    static Generator g = [] {
        Generator fresh{};
        SeedGenerator(fresh, static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()));
        return fresh;
    }();
    return g;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    SeedGenerator(Gen(), seed);
}
std::uint64_t Random::CurrentSeed() {
    return Gen().seed;
}

std::uint64_t Random::NextBits() {
    auto& s = Gen().s;
    // The result comes from s[1] before the state advances; the order of the updates below is part
    // of the sequence.
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so it leaves the sequence where it was.
    if (max <= min) return min;
    // Widened first because the span can exceed int: INT_MIN to INT_MAX gives 4294967295.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // The limit is a multiple of span. For span 10 the remainder is 5, so the top 6 of the 2^64
    // values are drawn again.
    std::uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    const std::uint32_t bits = static_cast<std::uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    const float v = min + (max - min) * Value();
    // Rounding in the sum can land just above max.
    return v > max ? max : v;
}

}  // namespace engine
