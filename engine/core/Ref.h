#pragma once
// Ref<T>: a handle to a scene object or component that reads as destroyed once its target has been
// removed (at the end of the frame in which it was destroyed). Holding one is always safe.
#include <cassert>
#include <memory>

#include "engine/core/LifeToken.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _ptr = target;
            _life = target->Life();
        }
    }
    Ref(T& target) : _ptr(&target), _life(target.Life()) {}
    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*>
        : _ptr(other.get()), _life(other.get() ? other.token() : nullptr) {}

    bool alive() const { return _ptr != nullptr && _life && _life->alive; }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? _ptr : nullptr; }
    T* operator->() const {
        assert(alive() && "Ref used after its target was destroyed");
        return _ptr;
    }
    T& operator*() const {
        assert(alive() && "Ref used after its target was destroyed");
        return *_ptr;
    }
    void reset() {
        _ptr = nullptr;
        _life.reset();
    }
    // Same target: destroyed targets still compare by identity, and the life token tells a
    // removed target from a new one built later at the same address.
    bool operator==(const Ref& other) const { return _ptr == other._ptr && _life == other._life; }
    bool operator==(const T* other) const { return alive() ? _ptr == other : other == nullptr; }

    const LifeTokenPtr& token() const { return _life; }

private:
    T* _ptr = nullptr;
    LifeTokenPtr _life;
};

}  // namespace engine
