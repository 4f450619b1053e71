/*
 * Each component stores its own index in the list, or -1 when absent, so adding, removing and
 * looking up need no search.
 */
#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"

namespace engine {

std::int32_t& ComponentList::SlotOf(Component& c) const {
    return _which == Which::Update ? c._updateSlot : c._fixedSlot;
}

void ComponentList::Add(Component& c) {
    std::int32_t& slot = SlotOf(c);
    if (slot >= 0) return;
    slot = static_cast<std::int32_t>(_items.size());
    _items.push_back(&c);
}

void ComponentList::Remove(Component& c) {
    std::int32_t& slot = SlotOf(c);
    if (slot < 0) return;
    _items[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    _holes = true;
}

bool ComponentList::Contains(const Component& c) const {
    return SlotOf(const_cast<Component&>(c)) >= 0;
}

void ComponentList::Compact() {
    if (!_holes) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Component* c = _items[i];
        if (!c) continue;
        // A moved entry needs its new slot, or a later Remove would clear the wrong place: [A,
        // null, C] becomes [A, C], and C's slot goes from 2 to 1.
        SlotOf(*c) = static_cast<std::int32_t>(out);
        _items[out++] = c;
    }
    _items.resize(out);
    _holes = false;
}

}  // namespace engine
