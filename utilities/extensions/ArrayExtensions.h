#pragma once
// Operations on arrays (std::vector, std::array, C arrays: any range) that give a new array or
// list and leave their arguments as they were.
#include <algorithm>
#include <ranges>
#include <vector>

namespace Tavrin::Utilities {

struct ArrayExtensions {
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ToList(const R& array) {
        return {std::ranges::begin(array), std::ranges::end(array)};
    }

    // The elements of array1, then those of array2. The array it is called on is not part of the
    // result: it only selects the operation, as the library has always had it.
    template <std::ranges::input_range R, std::ranges::input_range R1, std::ranges::input_range R2>
    static std::vector<std::ranges::range_value_t<R1>> Add(const R& /*array*/, const R1& array1,
                                                           const R2& array2) {
        std::vector<std::ranges::range_value_t<R1>> out(std::ranges::begin(array1),
                                                        std::ranges::end(array1));
        out.insert(out.end(), std::ranges::begin(array2), std::ranges::end(array2));
        return out;
    }

    template <std::ranges::bidirectional_range R>
    static std::vector<std::ranges::range_value_t<R>> Reverse(const R& array) {
        std::vector<std::ranges::range_value_t<R>> out(std::ranges::begin(array),
                                                       std::ranges::end(array));
        std::ranges::reverse(out);
        return out;
    }
};

}  // namespace Tavrin::Utilities
