/*
 * Makes order-free pair keys and finds them by binary search in the previous list, which
 * FinishStep leaves sorted.
 */
#include "engine/physics/detail/ContactTracker.h"

namespace engine {

std::uint64_t ContactTracker::KeyOf(std::uint32_t idA, std::uint32_t idB) {
    // Ids 7 and 3 give (3 << 32) | 7 in either order.
    const std::uint32_t lo = std::min(idA, idB);
    const std::uint32_t hi = std::max(idA, idB);
    return (std::uint64_t{lo} << 32) | hi;
}

bool ContactTracker::WasTouching(std::uint64_t key) const {
    auto it = std::lower_bound(_previous.begin(), _previous.end(), key,
                               [](const TouchingPair& p, std::uint64_t k) { return p.key < k; });
    return it != _previous.end() && it->key == key;
}

}  // namespace engine
