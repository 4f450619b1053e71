#pragma once
// _Each: calls an action for each item of a range in order, with the item's index from 0 when the
// action takes two arguments.
#include <concepts>
#include <ranges>

namespace Tavrin::Utilities {

template <class F, class R>
concept ItemAction = std::invocable<F&, std::ranges::range_reference_t<R>>;
template <class F, class R>
concept IndexedItemAction = std::invocable < F&,
        std::ranges::range_reference_t<R>,
int > ;

struct IEnumerableExtensions {
    template <std::ranges::input_range R, ItemAction<R> F>
    static void _Each(R&& enumerable, F&& action) {
        for (auto&& item : enumerable)
            action(item);
    }

    template <std::ranges::input_range R, IndexedItemAction<R> F>
    static void _Each(R&& enumerable, F&& action) {
        int index = 0;
        for (auto&& item : enumerable)
            action(item, index++);
    }
};

}  // namespace Tavrin::Utilities
