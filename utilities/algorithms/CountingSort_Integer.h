#pragma once
// CountingSort_Integer (the name is kept as the library spells it): sorts integers known to lie in
// [min, max) by counting each value, in time and memory linear in the input and the range.
#include <vector>

namespace Tavrin::Utilities {

struct CountingSort_Integer {
    // The last sorted output.
    static inline std::vector<int> newArray;

    // Sorts A into newArray; A itself is not changed. A value outside [min, max) would be counted
    // outside the counters, so it is refused: std::out_of_range names it, and newArray keeps the
    // previous output.
    static void Sort(const std::vector<int>& A, int min, int max);
};

}  // namespace Tavrin::Utilities
