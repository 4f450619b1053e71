#pragma once
// A fair coin from the engine's seeded random source.
#include "utilities/algorithms/CoinTossResult.h"

namespace Tavrin::Utilities {

struct RandomFairCoinToss {
    // A draw of 0 gives Tails and 1 gives Heads, each half of the time.
    static CoinTossResult TossACoin();
};

}  // namespace Tavrin::Utilities
