#pragma once
// RandomizationDither: a sequence of indices whose counts follow integer weights as closely as a
// run of that length can (error diffusion), then shuffled by random swaps so that the order does
// not repeat the weights' pattern. Draws come from the engine's seeded random source.
#include <vector>

namespace Tavrin::Utilities {

struct RandomizationDither {
    // The last generated sequence.
    static inline std::vector<int> OutputList;

    // `numberOfGenaration` is spelt as the library's interface has it. Throws
    // std::invalid_argument when entries are asked for without any weight.
    static std::vector<int> Generate(int numberOfGenaration,
                                     const std::vector<int>& LikelihoodList);
};

}  // namespace Tavrin::Utilities
