#pragma once
// A list of components that the frame walks (those with Update, those with FixedUpdate). Removal
// leaves a hole that the next Compact() closes, so removing while the list is walked is safe and
// nothing moves under the walker; the storage is reused, so no frame allocates once warm.
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentList {
public:
    enum class Which { Update, FixedUpdate };
    explicit ComponentList(Which which) : _which(which) {}

    void Add(Component& c);
    void Remove(Component& c);
    bool Contains(const Component& c) const;
    // Entries may be null (removed since the last Compact).
    std::size_t size() const { return _items.size(); }
    Component* at(std::size_t i) const { return _items[i]; }
    void Compact();

private:
    std::int32_t& SlotOf(Component& c) const;

    Which _which;
    std::vector<Component*> _items;
    bool _holes = false;
};

}  // namespace engine
