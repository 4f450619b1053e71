/*
 * Marks the whole scene object, not just this component.
 */
#include "platform/KeepAcrossScenes.h"

#include "engine/core/World.h"

namespace platform {

void KeepAcrossScenes::Start() {
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace platform
