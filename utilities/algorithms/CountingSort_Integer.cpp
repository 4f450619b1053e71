/*
 * Checks the whole input, tallies it, then writes the values out in order. The result lives in one
 * shared static vector, so a caller must use it before the next sort replaces it.
 */
#include "utilities/algorithms/CountingSort_Integer.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tavrin::Utilities {

void CountingSort_Integer::Sort(const std::vector<int>& A, int min, int max) {
    for (std::size_t i = 0; i < A.size(); ++i) {
        if (A[i] < min || A[i] >= max)
            throw std::out_of_range("CountingSort_Integer::Sort: value " + std::to_string(A[i]) +
                                    " at index " + std::to_string(i) + " lies outside [" +
                                    std::to_string(min) + ", " + std::to_string(max) + ")");
    }
    std::vector<int> sorted(A.size());
    // A non-empty input that passed the check proves max > min, so the range below is at least 1.
    if (!A.empty()) {
        // In 64 bits because a range from -2000000000 to 2000000000 overflows int.
        const auto range = static_cast<std::size_t>(static_cast<std::int64_t>(max) -
                                                    static_cast<std::int64_t>(min));
        std::vector<std::size_t> counts(range, 0);
        // With min -3, value -1 is counted in slot 2.
        for (int value : A)
            ++counts[static_cast<std::size_t>(static_cast<std::int64_t>(value) - min)];
        std::size_t out = 0;
        for (std::size_t slot = 0; slot < range; ++slot) {
            const int value =
                static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(slot));
            for (std::size_t n = counts[slot]; n > 0; --n)
                sorted[out++] = value;
        }
    }
    newArray = std::move(sorted);
}

}  // namespace Tavrin::Utilities
