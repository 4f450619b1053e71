/*
 * Fills a list with consecutive integers and shuffles it from the back forwards. A second shuffle
 * starts from the order the first one left.
 */
#include "utilities/algorithms/FisherYatesShuffle.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Random.h"

namespace Tavrin::Utilities {

FisherYatesShuffle::FisherYatesShuffle(int n, int start) : NumberOfItems(n) {
    if (n <= 0) return;
    // Summing in 64 bits keeps the test itself from overflowing.
    if (static_cast<std::int64_t>(start) + n - 1 > std::numeric_limits<int>::max())
        throw std::invalid_argument("FisherYatesShuffle: " + std::to_string(n) + " numbers from " +
                                    std::to_string(start) + " run past the largest int");
    ShuffledList.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ShuffledList.push_back(start + i);
}

void FisherYatesShuffle::ShuffleList() {
    const int n = static_cast<int>(ShuffledList.size());
    for (int i = 0; i < n - 1; ++i) {
        // The draw may pick position n - i - 1 itself, leaving that entry in place. Four entries
        // draw from 4, 3 and 2 positions, which makes all 24 orders reachable.
        const int j = engine::Random::Range(0, n - i);
        Swap(j, n - i - 1);
    }
}

void FisherYatesShuffle::Swap(int from, int to) {
    const int count = static_cast<int>(ShuffledList.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
    std::swap(ShuffledList[static_cast<std::size_t>(from)],
              ShuffledList[static_cast<std::size_t>(to)]);
}

}  // namespace Tavrin::Utilities
