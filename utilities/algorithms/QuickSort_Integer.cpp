#include "utilities/algorithms/QuickSort_Integer.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Tavrin::Utilities {

void QuickSort_Integer::QuickSort(std::vector<int>& A, int left, int right) {
    if (left >= right) return;
    if (left < 0 || right >= static_cast<int>(A.size()))
        throw std::out_of_range("QuickSort_Integer::QuickSort: range [" + std::to_string(left) +
                                ", " + std::to_string(right) + "] lies outside an array of " +
                                std::to_string(A.size()));
    SortRange(A, left, right);
}

void QuickSort_Integer::SortRange(std::vector<int>& A, int left, int right) {
    while (left < right) {
        const int p = Partition(A, left, right);
        // The smaller side by recursion, the larger by the loop: the stack stays logarithmic even
        // on sorted or reversed input.
        if (p - left < right - p) {
            SortRange(A, left, p - 1);
            left = p + 1;
        } else {
            SortRange(A, p + 1, right);
            right = p - 1;
        }
    }
}

// Ends with the pivot's value at the returned position, nothing greater before it and nothing
// smaller after it.
int QuickSort_Integer::Partition(std::vector<int>& A, int left, int right) {
    const int pivot = A[static_cast<std::size_t>(left)];
    for (;;) {
        while (A[static_cast<std::size_t>(left)] < pivot)
            ++left;
        while (A[static_cast<std::size_t>(right)] > pivot)
            --right;
        if (left >= right) return right;
        if (A[static_cast<std::size_t>(left)] == A[static_cast<std::size_t>(right)]) {
            // Both scans stopped on the pivot's value: exchanging them would change nothing, so
            // the right scan steps past its own (it belongs to the right part either way).
            --right;
            continue;
        }
        std::swap(A[static_cast<std::size_t>(left)], A[static_cast<std::size_t>(right)]);
    }
}

}  // namespace Tavrin::Utilities
