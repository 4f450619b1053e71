/*
 * Draws the scene's plain and skinned meshes with OpenGL, keeping each mesh's vertices and indices
 * in GPU buffers between frames. Draw frees stale uploads, has Collect sort the visible meshes
 * into opaque, wireframe and translucent lists, and passes these in that order to DrawItems. That
 * asks UploadOf for the buffers, which calls Fill for a mesh that is new or whose version has
 * changed. The frame counter ties these together: UploadOf stamps it and FreeStale measures age by
 * it. All of it needs a current GL context, destruction included.
 */
#include "engine/desktop/GlMeshPass.h"

#include <epoxy/gl.h>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/desktop/FrameTargets.h"
#include "engine/desktop/GlProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine::desktop {

namespace {

constexpr int kFloatsPerVertex = 10;  // position 3, normal 3, colour 4
// An upload not drawn for this many frames is freed (its mesh may come back; it is uploaded again).
constexpr std::int64_t kStaleFrames = 300;

GLenum ModeOf(MeshTopology topology) {
    switch (topology) {
        case MeshTopology::Lines:
            return GL_LINES;
        case MeshTopology::LineStrip:
            return GL_LINE_STRIP;
        case MeshTopology::Points:
            return GL_POINTS;
        default:
            return GL_TRIANGLES;  // quads are split into two triangles on upload
    }
}

}  // namespace

// Returns the address of the filter's own pointer, which avoids a reference count change but is
// good only while the filter lives and keeps its mesh. Null means no filter or no mesh.
const std::shared_ptr<Mesh>* FilterMeshOf(const MeshRenderer& renderer) {
    const MeshFilter* filter = renderer.gameObject().GetComponent<MeshFilter>();
    return filter && filter->sharedMesh ? &filter->sharedMesh : nullptr;
}

// A uniform that the program lacks gets location -1. GL ignores writes to -1, so one set of fields
// can serve both programs.
GlMeshPass::Program GlMeshPass::Link(const char* name) {
    Program p;
    p.id = BuildProgram(name);
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.model = glGetUniformLocation(p.id, "uModel");
    p.normalMatrix = glGetUniformLocation(p.id, "uNormalMatrix");
    p.color = glGetUniformLocation(p.id, "uColor");
    p.light = glGetUniformLocation(p.id, "uLight");
    p.lit = glGetUniformLocation(p.id, "uLit");
    p.solid = glGetUniformLocation(p.id, "uSolid");
    return p;
}

GlMeshPass::GlMeshPass() {
    _lit = Link("meshes");
    _wire = Link("wireframes");
    _opaque.reserve(64);
    _wires.reserve(16);
    _translucent.reserve(16);
}

GlMeshPass::~GlMeshPass() {
    for (auto& [mesh, upload] : _uploads) {
        glDeleteBuffers(1, &upload.vbo);
        glDeleteBuffers(1, &upload.ebo);
        glDeleteVertexArrays(1, &upload.vao);
    }
    glDeleteProgram(_lit.id);
    glDeleteProgram(_wire.id);
}

void GlMeshPass::Collect(const RenderScene& scene) {
    _opaque.clear();
    _wires.clear();
    _translucent.clear();
    // Skips what would leave no mark: no mesh, no vertices, or an alpha of 0 or less. Wireframes
    // go to their own list whatever their alpha; of the rest, an alpha of 0.999 or more counts as
    // opaque, so that rounding just below 1 does not make a mesh translucent.
    auto add = [&](const std::shared_ptr<Mesh>& mesh, const Component& owner,
                   const glm::vec4& color, MeshShader shader) {
        if (!mesh || mesh->vertexCount() == 0 || color.a <= 0.0f) return;
        // The item shares ownership of the mesh, so it cannot vanish between collecting and
        // drawing.
        Item item{mesh, owner.transform().localToWorldMatrix(), color, shader};
        if (shader == MeshShader::Wireframe)
            _wires.push_back(std::move(item));
        else
            (color.a < 0.999f ? _translucent : _opaque).push_back(std::move(item));
    };
    for (const Ref<MeshRenderer>& ref : scene.meshes()) {
        const MeshRenderer* m = ref.get();
        if (!m || !m->isActiveAndEnabled()) continue;
        if (const std::shared_ptr<Mesh>* mesh = FilterMeshOf(*m))
            add(*mesh, *m, m->color, m->shader);
    }
    for (const Ref<SkinnedMeshRenderer>& ref : scene.skinnedMeshes()) {
        const SkinnedMeshRenderer* m = ref.get();
        if (m && m->isActiveAndEnabled()) add(m->sharedMesh, *m, m->color, m->shader);
    }
}

void GlMeshPass::Fill(Upload& upload, const Mesh& mesh) {
    const std::size_t n = static_cast<std::size_t>(mesh.vertexCount());
    // Normals and colours count only when there is one for each vertex. Otherwise zero normals and
    // opaque white fill their places, so that the vertex layout stays the same for every mesh.
    const bool normals = mesh.normals().size() == n;
    const bool colors = mesh.colors().size() == n;
    _vertexScratch.resize(n * kFloatsPerVertex);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &_vertexScratch[i * kFloatsPerVertex];
        const glm::vec3& p = mesh.vertices()[i];
        const glm::vec3 nn = normals ? mesh.normals()[i] : glm::vec3(0.0f);
        const glm::vec4 c = colors ? mesh.colors()[i] : glm::vec4(1.0f);
        const float values[kFloatsPerVertex] = {p.x,  p.y, p.z, nn.x, nn.y,
                                                nn.z, c.r, c.g, c.b,  c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    _indexScratch.clear();
    upload.ranges.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& indices = mesh.GetIndices(s);
        const MeshTopology topology = mesh.GetTopology(s);
        // Submeshes share one index buffer, and each range remembers where its part starts. After
        // a first submesh of two quads (12 indices), the second starts at 12.
        const auto first = static_cast<std::int32_t>(_indexScratch.size());
        if (topology == MeshTopology::Quads) {
            // Each quad a, b, c, d becomes the triangles a, b, c and a, c, d. The bound q + 3
            // drops an incomplete quad at the end: 10 indices give two quads and leave the last 2
            // unused.
            for (std::size_t q = 0; q + 3 < indices.size(); q += 4) {
                for (std::size_t k : {0, 1, 2, 0, 2, 3})
                    _indexScratch.push_back(static_cast<std::uint32_t>(indices[q + k]));
            }
        } else {
            for (int i : indices)
                _indexScratch.push_back(static_cast<std::uint32_t>(i));
        }
        const auto count = static_cast<std::int32_t>(_indexScratch.size()) - first;
        if (count > 0) upload.ranges.push_back({ModeOf(topology), first, count});
    }
    upload.lit = normals;
    // A changed mesh reuses its buffer names, and glBufferData replaces their contents.
    if (!upload.vao) {
        glGenVertexArrays(1, &upload.vao);
        glGenBuffers(1, &upload.vbo);
        glGenBuffers(1, &upload.ebo);
    }
    glBindVertexArray(upload.vao);
    glBindBuffer(GL_ARRAY_BUFFER, upload.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexScratch.size() * sizeof(float)),
                 _vertexScratch.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound before the index buffer is, and
    // unbound before any other index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, upload.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_indexScratch.size() * sizeof(std::uint32_t)),
                 _indexScratch.data(), GL_STATIC_DRAW);
    // One vertex takes 10 floats, 40 bytes; the normal starts at byte 12 and the colour at byte
    // 24.
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    upload.version = mesh.version();
}

// A mesh seen for the first time gets an empty entry, whose zero vertex array name sends it to
// Fill. Stamping the current frame on every use is what keeps an upload from being freed.
GlMeshPass::Upload& GlMeshPass::UploadOf(const std::shared_ptr<const Mesh>& mesh) {
    Upload& upload = _uploads[mesh];
    if (!upload.vao || upload.version != mesh->version()) Fill(upload, *mesh);
    upload.lastDrawn = _frame;
    return upload;
}

int GlMeshPass::DrawItems(const std::vector<Item>& items, const Program& program) {
    if (items.empty()) return 0;
    int calls = 0;
    for (const Item& item : items) {
        // Comes before the vertex array is bound below, because Fill leaves none bound.
        const Upload& upload = UploadOf(item.mesh);
        glUseProgram(program.id);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling:
        // where x is scaled by 2, the normal's x is scaled by 0.5.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(program.color, 1, glm::value_ptr(item.color));
        if (program.lit >= 0) glUniform1i(program.lit, upload.lit ? 1 : 0);
        glBindVertexArray(upload.vao);
        for (const Range& r : upload.ranges) {
            // With an index buffer bound, the pointer argument is a byte offset: a range starting
            // at index 12 begins at byte 48.
            glDrawElements(r.mode, r.count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.first) *
                                                   sizeof(std::uint32_t)));
            ++calls;
        }
        // Counts meshes, whereas the return value counts draw calls: a mesh with two filled
        // submeshes adds 1 here and 2 there.
        ++_drawn;
    }
    glBindVertexArray(0);
    return calls;
}

void GlMeshPass::FreeStale() {
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        Upload& u = it->second;
        // An upload last drawn in frame 100 survives frame 400, where the difference is exactly
        // 300, and goes in frame 401. One whose mesh no longer exists goes at once.
        if (it->first.expired() || _frame - u.lastDrawn > kStaleFrames) {
            glDeleteBuffers(1, &u.vbo);
            glDeleteBuffers(1, &u.ebo);
            glDeleteVertexArrays(1, &u.vao);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
}

int GlMeshPass::Draw(const RenderScene& scene, const glm::mat4& viewProjection) {
    ++_frame;
    _drawn = 0;
    // Runs before the early return, so uploads are freed even in frames that have nothing to draw.
    FreeStale();
    Collect(scene);
    if (_opaque.empty() && _wires.empty() && _translucent.empty()) return 0;
    const glm::vec3 light = glm::normalize(glm::vec3(-0.35f, 0.8f, -0.5f));
    // Uniform values stay with their program, so setting them once here serves all the lists drawn
    // below.
    for (const Program* p : {&_lit, &_wire}) {
        glUseProgram(p->id);
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        if (p->light >= 0) glUniform3f(p->light, light.x, light.y, light.z);
    }
    int calls = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque meshes cover their pixels whatever the alpha of their colours.
    glUseProgram(_lit.id);
    glUniform1f(_lit.solid, 1.0f);
    calls += DrawItems(_opaque, _lit);
    // Set before the wireframes switch programs; the value is still in place when the translucent
    // list is drawn with this program.
    glUseProgram(_lit.id);
    glUniform1f(_lit.solid, 0.0f);
    glEnable(GL_BLEND);
    BlendIntoScene();
    calls += DrawItems(_wires, _wire);
    // Translucent meshes are still tested against the depth already drawn but do not write their
    // own, so they cannot hide one another. Writing is turned back on afterwards because the mask
    // also governs later depth clears.
    glDepthMask(GL_FALSE);
    calls += DrawItems(_translucent, _lit);
    glDepthMask(GL_TRUE);
    // The items hold their meshes only for this frame.
    _opaque.clear();
    _wires.clear();
    _translucent.clear();
    return calls;
}

}  // namespace engine::desktop
