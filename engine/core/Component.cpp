/*
 * Reaches the world through the owning object and turns enable changes into world notifications.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StepGuard.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    // The token is shared, so its holders can still see the component is gone after its memory is
    // freed.
    _life->alive = false;
}

Transform& Component::transform() const {
    return _owner->transform();
}
World& Component::world() const {
    return _owner->world();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner->activeInHierarchy();
}

bool Component::IsDestroyed() const {
    return _destroyed || _owner->IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored; before Awake or under an inactive object the change just goes
    // unannounced.
    if (!_awoken || _destroyed || !_owner->activeInHierarchy()) return;
    if (enabled) {
        world().NotifyEnabled(*this);
    } else {
        world().NotifyDisabled(*this);
    }
}

}  // namespace engine
