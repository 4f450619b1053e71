/*
 * Builds the sequence in two steps. Diffuse picks indices without randomness so that their counts
 * track the weights, then SwapShuffle changes the order but not the counts. The result is both
 * returned and kept in the shared OutputList.
 */
#include "utilities/algorithms/RandomizationDither.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/core/Random.h"

namespace Tavrin::Utilities {
namespace {

std::vector<int> Diffuse(int count, const std::vector<int>& weights) {
    // 64-bit sums: large weights must not overflow the accumulators.
    std::int64_t total = 0;
    for (int w : weights)
        total += w;
    std::vector<std::int64_t> accumulators(weights.size(), 0);
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(count));
    // Weights 3 and 1 (total 4) give 0, 0, 1, 0: the accumulators reach (3, 1), (2, 2), (1, 3) and
    // (4, 0) before each pick.
    for (int n = 0; n < count; ++n) {
        std::size_t picked = 0;
        std::int64_t best = 0;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            accumulators[i] += weights[i];
            // The strict comparison gives a tie to the earlier index.
            if (accumulators[i] > best) {
                best = accumulators[i];
                picked = i;
            }
        }
        out.push_back(static_cast<int>(picked));
        // Each round adds the total across the accumulators and takes it back here, so their sum
        // returns to zero.
        accumulators[picked] -= total;
    }
    return out;
}

void SwapShuffle(std::vector<int>& values) {
    const int length = static_cast<int>(values.size());
    if (length < 2) return;
    const int swaps = engine::Random::Range(0, length + 1);
    for (int s = 0; s < swaps; ++s) {
        const int a = engine::Random::Range(0, length);
        int b = engine::Random::Range(0, length);
        // Ends only because the early return guarantees two distinct positions.
        while (b == a)
            b = engine::Random::Range(0, length);
        std::swap(values[static_cast<std::size_t>(a)], values[static_cast<std::size_t>(b)]);
    }
}

}  // namespace

std::vector<int> RandomizationDither::Generate(int numberOfGenaration,
                                               const std::vector<int>& LikelihoodList) {
    if (numberOfGenaration > 0 && LikelihoodList.empty())
        throw std::invalid_argument("RandomizationDither::Generate: no weights to pick from");
    std::vector<int> out = Diffuse(numberOfGenaration, LikelihoodList);
    SwapShuffle(out);
    OutputList = out;
    return out;
}

}  // namespace Tavrin::Utilities
