/*
 * Looks up the input and flags the coming release as ignored only while a cube is aimed.
 */
#include "cubegame/panels/TapRelease.h"

#include "cubegame/InputManager.h"
#include "engine/core/World.h"

namespace cubegame {

void IgnoreReleaseOfThisTap(engine::World& world) {
    InputManager* input = world.FindObjectOfType<InputManager>();
    if (input && input->aimedCube()) input->isIgnoreMouseUp = true;
}

}  // namespace cubegame
