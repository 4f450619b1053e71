#pragma once
// RenderScene: what there is to draw, kept apart from how it is drawn. Rendering components
// register here when first enabled (as handles, so a destroyed one simply drops out), the Draw
// phase advances the time-based ones (trails sample their path, particles move), and a Renderer
// (the OpenGL one on the desktop; none in headless runs) reads the lists. So the drawing backend
// never searches the scene, and every rendering component works, and can be tested, without one.
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class World;
class Camera;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TrailRenderer;
class ParticleSystem;

class RenderScene : public FrameSystem {
public:
    // Installs the service and registers it for the Draw phase; a world that has one keeps it.
    static RenderScene& Install(World& world);

    RenderScene();

    void Add(Camera& camera);
    void Add(MeshRenderer& mesh);
    void Add(SkinnedMeshRenderer& mesh);
    void Add(SpriteRenderer& sprite);
    void Add(TrailRenderer& trail);
    void Add(ParticleSystem& particles);

    // Registered components; an entry may be destroyed or disabled, so readers check each.
    const std::vector<Ref<Camera>>& cameras() const { return _cameras; }
    const std::vector<Ref<MeshRenderer>>& meshes() const { return _meshes; }
    const std::vector<Ref<SkinnedMeshRenderer>>& skinnedMeshes() const { return _skinnedMeshes; }
    const std::vector<Ref<SpriteRenderer>>& sprites() const { return _sprites; }
    const std::vector<Ref<TrailRenderer>>& trails() const { return _trails; }
    const std::vector<Ref<ParticleSystem>>& particleSystems() const { return _particles; }

    // The camera that draws the frame: the enabled one with the lowest depth, or null.
    Camera* mainCamera() const;

    void Run(World& world, FramePhase phase) override;

private:
    void Prune();

    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<MeshRenderer>> _meshes;
    std::vector<Ref<SkinnedMeshRenderer>> _skinnedMeshes;
    std::vector<Ref<SpriteRenderer>> _sprites;
    std::vector<Ref<TrailRenderer>> _trails;
    std::vector<Ref<ParticleSystem>> _particles;
    int _framesSincePrune = 0;
};

}  // namespace engine
