#pragma once
// Optimised_ArraySearchFunction (the name is kept as the library spells it): the smallest positive
// integer missing from an array, by a counting sort over [-1000000, 1000000) and one walk.
#include <vector>

namespace Tavrin::Utilities {

struct Optimised_ArraySearchFunction {
    static constexpr int kMin = -1000000;
    static constexpr int kMax = 1000000;

    // Throws std::out_of_range for a value outside [kMin, kMax), as the counting sort does.
    static int solution(const std::vector<int>& A);
};

}  // namespace Tavrin::Utilities
