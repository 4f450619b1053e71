/*
 * Writes one colour into the start colour of each particle system, skipping references that are
 * empty.
 */
#include "cubegame/effects/EffectFlash.h"

#include "engine/render/ParticleSystem.h"

namespace cubegame {

void EffectFlash::SetColor(const glm::vec4& color) {
    for (const auto& ref : _particleSystems) {
        if (auto* particles = ref.get()) particles->startColor = color;
    }
}

}  // namespace cubegame
