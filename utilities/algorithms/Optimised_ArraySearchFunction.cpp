/*
 * Sorts into CountingSort_Integer's shared newArray, replacing its previous output.
 */
#include "utilities/algorithms/Optimised_ArraySearchFunction.h"

#include "utilities/algorithms/CountingSort_Integer.h"

namespace Tavrin::Utilities {

int Optimised_ArraySearchFunction::solution(const std::vector<int>& A) {
    CountingSort_Integer::Sort(A, kMin, kMax);
    int i = 1;
    // Negatives, zeros and repeats leave i alone: 1, 1, 3 gives 2.
    for (int value : CountingSort_Integer::newArray) {
        if (value == i) ++i;
    }
    return i;
}

}  // namespace Tavrin::Utilities
