/*
 * Throws bursts of particles into one vector and advances them until they expire. Awake reserves
 * room and may start the first burst, Play appends a burst, and Simulate ages, moves and erases.
 * ColorOf and SizeOf derive a particle's look from its age and change nothing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {
// A direction spread evenly over the sphere.
glm::vec3 RandomDirection() {
    // Equal steps in height cut equal areas of a sphere, so a uniform z and a uniform angle do not
    // crowd the poles.
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

void ParticleSystem::Awake() {
    // Room for two overlapping bursts, 40 with the default 20; a negative count reserves nothing
    // instead of becoming a huge size.
    _particles.reserve(static_cast<std::size_t>(std::max(burstCount, 0)) * 2);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    const glm::vec3 origin = transform().position();
    const glm::vec3 scale = transform().lossyScale();
    // A particle has a single size, so the largest axis counts: a scale of (1, -3, 2) gives 3.
    const float sizeScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        p.position = origin;
        // A little spread in speed and life keeps a burst from looking like a shell.
        p.velocity = RandomDirection() * startSpeed * Random::Range(0.5f, 1.0f);
        // The floor keeps the lifetime above zero, since ColorOf and SizeOf divide by it.
        p.lifetime = std::max(0.01f, startLifetime * Random::Range(0.7f, 1.0f));
        p.size = startSize * sizeScale * Random::Range(0.6f, 1.0f);
        _particles.push_back(p);
    }
}

void ParticleSystem::Stop() {
    _particles.clear();
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float left = 1.0f - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {startColor.r, startColor.g, startColor.b, startColor.a * left};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float left = 1.0f - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (0.3f + 0.7f * left);
}

void ParticleSystem::Simulate(float deltaTime) {
    for (Particle& p : _particles) {
        p.age += deltaTime;
        // Velocity changes first and the position then uses the new value. The clamp on the drag
        // below stops a step longer than half a second from reversing the motion.
        p.velocity.y -= gravity * deltaTime;
        // Air drag: a burst slows as it spreads.
        p.velocity *= std::max(0.0f, 1.0f - 2.0f * deltaTime);
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Describe(nlohmann::ordered_json& state) const {
    state["playing"] = isPlaying();
    state["particles"] = _particles.size();
}

void ParticleSystem::RegisterWith(RenderScene& scene) {
    scene.Add(*this);
}

}  // namespace engine
