#pragma once
// FisherYatesShuffle: the consecutive integers start .. start + n - 1, shuffled in place with the
// engine's seeded random source, so that a seed repeats a shuffle.
#include <vector>

namespace Tavrin::Utilities {

class FisherYatesShuffle {
public:
    // Throws std::invalid_argument when start + n - 1 does not fit an int.
    explicit FisherYatesShuffle(int n, int start = 0);

    std::vector<int> ShuffledList;
    int NumberOfItems;

    // For i from 0 up to n - 2: exchanges position n - i - 1 with a position drawn from [0, n - i).
    void ShuffleList();
    // Exchanges two positions; does nothing when they are equal or either lies outside the list.
    void Swap(int from, int to);
};

}  // namespace Tavrin::Utilities
