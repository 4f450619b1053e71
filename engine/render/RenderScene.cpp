/*
 * Keeps a list of handles for each kind of render component and advances the time-based ones in
 * the Draw phase. Install creates the world's scene on demand, components enter through Add, and a
 * renderer walks the lists. A destroyed component leaves a dead handle behind, which is skipped
 * until Prune drops it.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/core/StepGuard.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

RenderScene& RenderScene::Install(World& world) {
    // Returning early also avoids a second AddSystem, which would run the scene twice a frame and
    // move particles at double speed.
    if (RenderScene* existing = world.FindService<RenderScene>()) return *existing;
    RenderScene& scene = world.EmplaceService<RenderScene>();
    world.AddSystem(FramePhase::Draw, scene);
    return scene;
}

RenderScene::RenderScene() {
    // Starting capacities, not limits.
    _cameras.reserve(4);
    _meshes.reserve(256);
    _sprites.reserve(128);
    _trails.reserve(64);
    _particles.reserve(64);
}

void RenderScene::Add(Camera& camera) {
    _cameras.emplace_back(camera);
}
void RenderScene::Add(MeshRenderer& mesh) {
    _meshes.emplace_back(mesh);
}
void RenderScene::Add(SkinnedMeshRenderer& mesh) {
    _skinnedMeshes.emplace_back(mesh);
}
void RenderScene::Add(SpriteRenderer& sprite) {
    _sprites.emplace_back(sprite);
}
void RenderScene::Add(TrailRenderer& trail) {
    _trails.emplace_back(trail);
}
void RenderScene::Add(ParticleSystem& particles) {
    _particles.emplace_back(particles);
}

Camera* RenderScene::mainCamera() const {
    Camera* best = nullptr;
    for (const Ref<Camera>& ref : _cameras) {
        Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // The strict comparison lets the earliest registered camera win a tie: depths 1, 0, 0 pick
        // the second.
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

void RenderScene::Prune() {
    auto dead = [](const auto& ref) { return !ref.alive(); };
    std::erase_if(_cameras, dead);
    std::erase_if(_meshes, dead);
    std::erase_if(_skinnedMeshes, dead);
    std::erase_if(_sprites, dead);
    std::erase_if(_trails, dead);
    std::erase_if(_particles, dead);
}

void RenderScene::Run(World& world, FramePhase phase) {
    if (phase != FramePhase::Draw) return;
    // Destroyed entries cost a check each; dropping them now and then keeps the lists short
    // without touching them every frame.
    if (++_framesSincePrune >= 30) {
        _framesSincePrune = 0;
        // Done before the loops below, so no list shrinks while it is being walked.
        Prune();
    }
    const double now = world.time().time;
    const float dt = world.time().deltaTime;
    // Trails take the absolute time because they stamp their points with it; particles below take
    // the elapsed step.
    for (const Ref<TrailRenderer>& ref : _trails) {
        TrailRenderer* t = ref.get();
        if (!t || !t->isActiveAndEnabled()) continue;
        GuardStep(*t, "Sample", [&] { t->Sample(now); });
    }
    for (const Ref<ParticleSystem>& ref : _particles) {
        ParticleSystem* p = ref.get();
        // A disabled system is not advanced, so its particles keep their age and carry on when it
        // is enabled again.
        if (!p || !p->isActiveAndEnabled()) continue;
        GuardStep(*p, "Simulate", [&] { p->Simulate(dt); });
    }
}

}  // namespace engine
