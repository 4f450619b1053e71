#pragma once
// QuickSort_Integer (the name is kept as the library spells it): an in-place quick sort whose
// partition takes the leftmost value as the pivot and closes in from both ends.
#include <vector>

namespace Tavrin::Utilities {

struct QuickSort_Integer {
    // Sorts A[left..right] (both included). A range reaching outside A throws std::out_of_range.
    static void QuickSort(std::vector<int>& A, int left, int right);

private:
    static int Partition(std::vector<int>& A, int left, int right);
    static void SortRange(std::vector<int>& A, int left, int right);
};

}  // namespace Tavrin::Utilities
