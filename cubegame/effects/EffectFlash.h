#pragma once
// EffectFlash: one colour for a group of particle systems, so that scene wiring can recolour a
// whole effect (a burst and its sparks) with one call.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace cubegame {

class EffectFlash : public engine::Component {
public:
    explicit EffectFlash(std::vector<engine::Ref<engine::ParticleSystem>> particleSystems = {})
        : _particleSystems(std::move(particleSystems)) {}

    // Gives every particle system of the group this start colour.
    void SetColor(const glm::vec4& color);

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};

}  // namespace cubegame
