/*
 * Compares the draw rather than casting it, because 0 means Tails, whose enum value is 1.
 */
#include "utilities/algorithms/RandomFairCoinToss.h"

#include "engine/core/Random.h"

namespace Tavrin::Utilities {

CoinTossResult RandomFairCoinToss::TossACoin() {
    return engine::Random::Range(0, 2) == 0 ? CoinTossResult::Tails : CoinTossResult::Heads;
}

}  // namespace Tavrin::Utilities
