#pragma once
// Who a registration belongs to. Targets compare by identity (the object's address, taken from its
// most derived type so that any base pointer names the same target). Scene objects and components
// also lend their life token: a listener destroyed without removing itself is then skipped instead
// of being called through a dangling capture.
#include <cstddef>
#include <type_traits>

#include "engine/core/LifeToken.h"

namespace Notification {

class NotificationTarget {
public:
    NotificationTarget(std::nullptr_t) {}
    template <class T>
    NotificationTarget(T* object) {
        if (object == nullptr) return;
        if constexpr (std::is_polymorphic_v<T>) {
            _identity = dynamic_cast<const void*>(object);
        } else {
            _identity = static_cast<const void*>(object);
        }
        if constexpr (requires { object->Life(); }) _life = object->Life();
    }

    bool isNull() const { return _identity == nullptr; }
    // False once a scene object or component target has been destroyed.
    bool alive() const { return !_life || _life->alive; }
    const void* identity() const { return _identity; }
    bool SameAs(const NotificationTarget& other) const { return _identity == other._identity; }

private:
    const void* _identity = nullptr;
    engine::LifeTokenPtr _life;
};

}  // namespace Notification
