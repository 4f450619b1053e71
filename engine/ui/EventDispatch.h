#pragma once
// Delivering a pointer event: find the object that handles it, going up from the object hit, and
// call every active and enabled component of it that implements the handler interface.
#include "engine/core/SceneObject.h"
#include "engine/core/StepGuard.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a handler of that kind, or null.
template <class Handler>
SceneObject* FindHandlerUpwards(SceneObject* from) {
    for (SceneObject* o = from; o != nullptr;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Where a press goes: the nearest object with a down handler or a click handler.
inline SceneObject* FindPressHandler(SceneObject* from) {
    for (SceneObject* o = from; o != nullptr;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (HasHandler<IPointerDownHandler>(*o) || HasHandler<IPointerClickHandler>(*o)) return o;
    }
    return nullptr;
}

template <class Handler, class Call>
void SendToHandlers(SceneObject& object, const char* step, Call&& call) {
    // By index: a handler may add components to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.IsDestroyed() || !c.isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(&c)) {
            GuardStep(c, step, [&] { call(*handler); });
        }
    }
}

}  // namespace engine
