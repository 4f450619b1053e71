#pragma once
// GlMeshPass: draws the scene's meshes (a MeshRenderer's MeshFilter mesh, a SkinnedMeshRenderer's
// mesh) in their vertex colours times the material colour: lit when the mesh has normals, flat
// when it has none, or as a wireframe that reads barycentric marker colours. Each mesh is uploaded
// once and again only when its version changes; an upload whose mesh is gone, or that has not been
// drawn for a while, is freed. Opaque meshes first, then wireframes (blended, writing depth), then
// translucent meshes (blended, not writing depth).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshShader.h"

namespace engine {
class Mesh;
class MeshRenderer;
class RenderScene;
}  // namespace engine

namespace engine::desktop {

// The mesh a MeshRenderer draws instead of its box (its object's MeshFilter mesh), or null.
const std::shared_ptr<Mesh>* FilterMeshOf(const MeshRenderer& renderer);

class GlMeshPass {
public:
    GlMeshPass();  // needs a current GL context
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    // Returns the draw calls it made.
    int Draw(const RenderScene& scene, const glm::mat4& viewProjection);
    int meshesDrawn() const { return _drawn; }
    std::size_t uploads() const { return _uploads.size(); }

private:
    struct Range {
        std::uint32_t mode;
        std::int32_t first;
        std::int32_t count;
    };
    struct Upload {
        std::uint64_t version = 0;
        std::uint32_t vao = 0, vbo = 0, ebo = 0;
        std::vector<Range> ranges;
        bool lit = false;
        std::int64_t lastDrawn = 0;
    };
    struct Item {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 model;
        glm::vec4 color;
        MeshShader shader;
    };
    struct Program {
        std::uint32_t id = 0;
        int viewProjection = -1, model = -1, normalMatrix = -1, color = -1, light = -1, lit = -1,
            solid = -1;
    };

    void Collect(const RenderScene& scene);
    Upload& UploadOf(const std::shared_ptr<const Mesh>& mesh);
    void Fill(Upload& upload, const Mesh& mesh);
    int DrawItems(const std::vector<Item>& items, const Program& program);
    void FreeStale();
    static Program Link(const char* name);

    Program _lit, _wire;
    std::map<std::weak_ptr<const Mesh>, Upload, std::owner_less<std::weak_ptr<const Mesh>>>
        _uploads;
    std::vector<Item> _opaque, _wires, _translucent;
    std::vector<float> _vertexScratch;
    std::vector<std::uint32_t> _indexScratch;
    std::int64_t _frame = 0;
    int _drawn = 0;
};

}  // namespace engine::desktop
