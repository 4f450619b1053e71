#pragma once
// Internal: the set of touching pairs, step after step. Each step lists the pairs touching now;
// comparing with the previous step's list (both sorted by pair key) gives the first contacts and
// the separations. The lists keep their capacity, so a warm world does not allocate here.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct PhysicsProxy;

struct TouchingPair {
    std::uint64_t key = 0;      // lower proxy id in the high half
    PhysicsProxy* a = nullptr;  // lower id
    PhysicsProxy* b = nullptr;
    // Its manifold's place in the dispatcher's list, during the step that listed it; -1 for a
    // trigger pair, which has none.
    int manifold = -1;
    bool trigger = false;
};

class ContactTracker {
public:
    static std::uint64_t KeyOf(std::uint32_t idA, std::uint32_t idB);

    void BeginStep() { _current.clear(); }
    void Add(const TouchingPair& pair) { _current.push_back(pair); }
    bool WasTouching(std::uint64_t key) const;

    // Calls onEnter(pair) for pairs new this step and onExit(pair) for pairs gone since.
    template <class Enter, class Exit>
    void FinishStep(Enter&& onEnter, Exit&& onExit);

    // Forgets every pair with this proxy, calling onDropped(pair) for each.
    template <class Dropped>
    void Forget(const PhysicsProxy* proxy, Dropped&& onDropped);

    std::size_t touchingCount() const { return _previous.size(); }

private:
    std::vector<TouchingPair> _previous;
    std::vector<TouchingPair> _current;
};

template <class Enter, class Exit>
void ContactTracker::FinishStep(Enter&& onEnter, Exit&& onExit) {
    auto byKey = [](const TouchingPair& l, const TouchingPair& r) { return l.key < r.key; };
    std::sort(_current.begin(), _current.end(), byKey);
    // A compound body meets another object through several manifolds: one pair.
    _current.erase(
        std::unique(_current.begin(), _current.end(),
                    [](const TouchingPair& l, const TouchingPair& r) { return l.key == r.key; }),
        _current.end());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && _previous[i].key < _current[j].key)) {
            onExit(_previous[i++]);
        } else if (i == _previous.size() || _current[j].key < _previous[i].key) {
            onEnter(_current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    _previous.swap(_current);
    _current.clear();
}

template <class Dropped>
void ContactTracker::Forget(const PhysicsProxy* proxy, Dropped&& onDropped) {
    auto it = std::remove_if(_previous.begin(), _previous.end(), [&](const TouchingPair& p) {
        if (p.a != proxy && p.b != proxy) return false;
        onDropped(p);
        return true;
    });
    _previous.erase(it, _previous.end());
}

}  // namespace engine
