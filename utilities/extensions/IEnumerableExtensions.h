#pragma once
// _Each: calls an action for each item of a range in order, with the item's index from 0 when the
// action takes two arguments.
#include <concepts>
#include <cstddef>
#include <ranges>

namespace Tavrin::Utilities {

struct IEnumerableExtensions {
    template <std::ranges::input_range R, class F>
    requires std::invocable<F&, std::ranges::range_reference_t<R>>
    static void _Each(R&& enumerable, F&& action) {
        for (auto&& item : enumerable)
            action(item);
    }

    template <std::ranges::input_range R, class F>
    requires std::invocable < F&, std::ranges::range_reference_t<R>,
    int > static void _Each(R&& enumerable, F&& action) {
        int index = 0;
        for (auto&& item : enumerable)
            action(item, index++);
    }
};

}  // namespace Tavrin::Utilities
