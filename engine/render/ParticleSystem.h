#pragma once
// ParticleSystem: bursts of short-lived specks thrown out from the object in every direction,
// drawn as billboards that shrink and fade over their life. Particles live in a pool sized when the
// burst count is set (Awake), so a burst allocates nothing; they move in world space once thrown,
// so an effect left behind by a moving object stays where it burst.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
};

class ParticleSystem : public RenderComponent {
public:
    glm::vec4 startColor{1.0f};
    float startLifetime = 0.5f;  // seconds
    int burstCount = 20;
    float startSpeed = 4.0f;  // world units per second
    float startSize = 0.15f;  // world units
    float gravity = 0.0f;     // downward acceleration, world units per second squared
    bool playOnAwake = false;

    // Throws out one burst of burstCount particles from where the object is now.
    void Play();
    // Ends the effect: every particle is gone.
    void Stop();
    bool isPlaying() const { return !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Colour of a particle now: the start colour fading out over its life.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Moves the particles on and drops the expired ones (the Draw phase calls this).
    void Simulate(float deltaTime);

    void Awake() override;
    void Describe(nlohmann::ordered_json& state) const override;

protected:
    void RegisterWith(RenderScene& scene) override;

private:
    std::vector<Particle> _particles;
};

}  // namespace engine
