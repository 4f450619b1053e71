// GlRenderer's boxes: the rounded box mesh, the instances of a frame, the shadow map drawn from
// the light, and the lit boxes themselves.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/desktop/FacePrints.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/GlStream.h"
#include "engine/desktop/RoundedBoxMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace engine::desktop {

namespace {
// Fixed texture units for the lit passes. Unit 0 stays free for passes that bind a single texture.
constexpr GLuint kShadowUnit = 1;
constexpr GLuint kEffectShadowUnit = 2;
constexpr GLuint kPrintUnit = 3;
}  // namespace

void GlRenderer::CreateBoxMesh() {
    _boxProgram = BuildProgram("boxes");
    _boxViewProjection = glGetUniformLocation(_boxProgram, "uViewProjection");
    _printProgram = BuildProgram("printedBoxes");
    _printViewProjection = glGetUniformLocation(_printProgram, "uViewProjection");
    // The face directions and the sampler's unit do not change, so they are set once here; the
    // program has to be in use for that.
    glUseProgram(_printProgram);
    glUniform1i(glGetUniformLocation(_printProgram, "uPrints"), static_cast<GLint>(kPrintUnit));
    glm::vec3 across[kPrintFaceCount], up[kPrintFaceCount];
    for (int f = 0; f < kPrintFaceCount; ++f) {
        across[f] = PrintFaces()[static_cast<std::size_t>(f)].across;
        up[f] = PrintFaces()[static_cast<std::size_t>(f)].up;
    }
    // glm::vec3 is three packed floats, so the array can be passed whole from its first element.
    glUniform3fv(glGetUniformLocation(_printProgram, "uPrintAcross"), kPrintFaceCount,
                 glm::value_ptr(across[0]));
    glUniform3fv(glGetUniformLocation(_printProgram, "uPrintUp"), kPrintFaceCount,
                 glm::value_ptr(up[0]));
    glUseProgram(0);
    _woodProgram = BuildProgram("woodBoxes");
    _woodViewProjection = glGetUniformLocation(_woodProgram, "uViewProjection");
    _shadowProgram = BuildProgram("shadow");
    _shadowViewProjection = glGetUniformLocation(_shadowProgram, "uViewProjection");

    // Must exist before the shape is made: MakeBoxShape records this buffer in the shape's vertex
    // array.
    glGenBuffers(1, &_instanceVbo);
    _rounded = MakeBoxShape(MakeBevelledBoxMesh());
}

// Records the whole vertex layout in one vertex array: locations 0 and 1 step through the mesh's
// vertices, 2 to 9 through the boxes in _instanceVbo. DrawInstances then only binds the array and
// refills the instance buffer. The locations and the order of the offsets have to match the
// shaders' inputs and BoxInstance.
GlRenderer::BoxShape GlRenderer::MakeBoxShape(const RoundedBoxMesh& mesh) {
    BoxShape shape;
    shape.indexCount = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &shape.vao);
    glGenBuffers(1, &shape.vbo);
    glGenBuffers(1, &shape.ibo);
    glBindVertexArray(shape.vao);
    glBindBuffer(GL_ARRAY_BUFFER, shape.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(RoundedBoxVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto vertexStride = static_cast<GLsizei>(sizeof(RoundedBoxVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<void*>(offsetof(RoundedBoxVertex, corner)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<void*>(offsetof(RoundedBoxVertex, normal)));
    // The index buffer's binding is part of the vertex array's state, so it is bound while the
    // array is. The indices are 16 bits wide, which DrawInstances repeats as GL_UNSIGNED_SHORT.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer remembers the buffer bound at the moment of the call; from here on
    // that is the instance buffer, not the mesh's.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // A vec4 of each instance at that offset of BoxInstance.
    auto perInstance = [](GLuint location, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(sizeof(BoxInstance)),
                              reinterpret_cast<void*>(offset));
        // A divisor of 1 moves the attribute on once per box instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    perInstance(2, offsetof(BoxInstance, color));
    perInstance(3, offsetof(BoxInstance, params));
    // A matrix takes one location per column: 4 to 7, at 0, 16, 32 and 48 bytes into the model.
    for (GLuint column = 0; column < 4; ++column)
        perInstance(4 + column, offsetof(BoxInstance, model) + sizeof(glm::vec4) * column);
    perInstance(8, offsetof(BoxInstance, print));
    perInstance(9, offsetof(BoxInstance, printTint));
    glBindVertexArray(0);
    // Only after the vertex array is unbound; before that, it would take the indices away from the
    // shape.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return shape;
}

// Zeroes the names as well, so a second call deletes nothing: the GL ignores the name 0.
void GlRenderer::DeleteBoxShape(BoxShape& shape) {
    glDeleteBuffers(1, &shape.vbo);
    glDeleteBuffers(1, &shape.ibo);
    glDeleteVertexArrays(1, &shape.vao);
    shape = {};
}

// Sorts the visible boxes into three lists by how they must be drawn: opaque, mirrored and
// translucent. The lists are rebuilt each frame, and the places kept in _printOwners hold only
// until OrderBoxes sorts _opaque.
void GlRenderer::CollectBoxes(const RenderScene& scene) {
    _opaque.clear();
    _mirrored.clear();
    _translucent.clear();
    _printOwners.clear();
    for (const Ref<MeshRenderer>& ref : scene.meshes()) {
        const MeshRenderer* m = ref.get();
        if (!m || !m->isActiveAndEnabled() || m->color.a <= 0.0f) continue;
        if (FilterMeshOf(*m)) continue;  // the mesh pass draws it
        const glm::mat4 model = m->transform().localToWorldMatrix();
        const bool wood = m->finish == MeshFinish::Wood;
        const BoxInstance instance{
            model,
            m->color,
            {std::clamp(m->roundness, 0.0f, 0.5f), wood ? 1.0f : 0.0f, 0.0f, 0.0f}};
        // Alpha from 0.999 up counts as opaque, so a fade that ends a rounding error short of 1
        // still writes depth and casts a shadow.
        if (m->color.a < 0.999f) {
            _translucent.push_back(instance);
        } else if (glm::determinant(glm::mat3(model)) < 0.0f) {
            // A scale of (-1, 1, 1) has determinant -1 and reverses every triangle's winding;
            // culling would then remove the near faces and leave the far ones.
            _mirrored.push_back(instance);  // inside out: drawn without face culling
        } else {
            // Plain opaque boxes may print the pictures lying on their faces.
            if (!wood)
                _printOwners.emplace_back(&m->gameObject(),
                                          static_cast<std::uint32_t>(_opaque.size()));
            // Pushed after its place was noted: the size before the push is this box's index.
            _opaque.push_back(instance);
        }
    }
    _stats.boxes = static_cast<int>(_opaque.size() + _mirrored.size() + _translucent.size());
    // In order of the objects' addresses, which lets a box be looked up by its object with a
    // binary search.
    std::sort(_printOwners.begin(), _printOwners.end());
}

// Sorts _opaque into the runs that DrawBoxes draws with one program each, and counts the runs. It
// reads the print faces, so prints have to be settled before it.
void GlRenderer::OrderBoxes(const glm::vec3& eye) {
    auto look = [](const BoxInstance& b) {
        // Wood is tested first, so a wooden box stays in the wooden run whatever its print holds.
        return b.params.y >= 0.5f ? BoxLook::Wood
               : b.print.y > 0.0f ? BoxLook::Printed
                                  : BoxLook::Plain;
    };
    // By program, and within each small boxes near to far, then the big ones (floor, walls):
    // what stands in front is drawn first, so the depth test spares the shading of what is
    // behind it.
    auto key = [&](const BoxInstance& b) {
        // The mesh is one unit wide, so the length of each matrix column is a side of the box in
        // the world; the longest decides whether it is big.
        const float side =
            std::max({glm::length(glm::vec3(b.model[0])), glm::length(glm::vec3(b.model[1])),
                      glm::length(glm::vec3(b.model[2]))});
        // Tuples compare from left to right, with BoxLook in its declared order and false before
        // true. A plain cube 15 away thus comes before a plain floor 20 wide and 2 away, and both
        // before any printed box.
        return std::tuple(look(b), side > 8.0f, glm::length(glm::vec3(b.model[3]) - eye));
    };
    std::sort(_opaque.begin(), _opaque.end(),
              [&](const BoxInstance& a, const BoxInstance& b) { return key(a) < key(b); });
    // Only two counts are kept; the wooden run is whatever remains of the list.
    _opaquePlain = static_cast<std::size_t>(
        std::count_if(_opaque.begin(), _opaque.end(),
                      [&](const BoxInstance& b) { return look(b) == BoxLook::Plain; }));
    _opaquePrinted = static_cast<std::size_t>(
        std::count_if(_opaque.begin(), _opaque.end(),
                      [&](const BoxInstance& b) { return look(b) == BoxLook::Printed; }));
}

// Tells whether the shadow map still fits this frame's boxes. It compares with the copy
// DrawShadowMap made, opaque boxes first and mirrored ones after them. Only the matrices count, so
// a new colour redraws nothing. Boxes are compared place by place, so the same ones in another
// order count as changed, which costs a redraw but never gives a wrong shadow.
bool GlRenderer::CastersAsShadowed() const {
    // Must come first: std::equal trusts the second range to be as long as the first.
    if (_castersShadowed.size() != _opaque.size() + _mirrored.size()) return false;
    auto same = [](const BoxInstance& a, const BoxInstance& b) {
        // Compared as bytes: 0 and -0 differ here, which at worst draws the map once more.
        return std::memcmp(&a.model, &b.model, sizeof a.model) == 0;
    };
    return std::equal(_opaque.begin(), _opaque.end(), _castersShadowed.begin(), same) &&
           std::equal(_mirrored.begin(), _mirrored.end(),
                      _castersShadowed.begin() + static_cast<std::ptrdiff_t>(_opaque.size()), same);
}

// Draws the depth of the opaque and mirrored boxes as seen from the light, or keeps the map it
// has. _shadowsDrawn is set in both cases, and _stats.boxShadowsDrawn only when the map was really
// redrawn.
void GlRenderer::DrawShadowMap() {
    const int size = std::max(_settings.shadowMapSize, 16);
    // Nothing that casts has moved since the map was drawn: it still holds.
    if (_shadowMapHolds && _shadowMap.size() == size && CastersAsShadowed()) {
        _shadowsDrawn = true;
        return;
    }
    // Dropped before anything changes, so that leaving early below cannot pass an outdated map off
    // as current.
    _shadowMapHolds = false;
    Bounds bounds;
    for (const auto* list : {&_opaque, &_mirrored}) {
        for (const BoxInstance& b : *list) {
            // The box's world-aligned bounds: its centre, and half its axes' reach on each.
            const glm::vec3 centre(b.model[3]);
            // For a unit cube turned 45 degrees about y, two axes reach 0.707 along x and one
            // reaches 0, so the half extent is 0.5 * (0.707 + 0.707) = 0.707.
            const glm::vec3 reach =
                0.5f * (glm::abs(glm::vec3(b.model[0])) + glm::abs(glm::vec3(b.model[1])) +
                        glm::abs(glm::vec3(b.model[2])));
            bounds.Add(centre - reach);
            bounds.Add(centre + reach);
        }
    }
    _lightFrustum = FitLightFrustum(bounds, _towardLight, size);
    // Leaving here keeps _shadowsDrawn false, and the lit passes then run without a shadow map.
    if (!_lightFrustum.valid || !_shadowMap.Ensure(size)) return;
    _shadowMap.BeginDrawing();
    glUseProgram(_shadowProgram);
    glUniformMatrix4fv(_shadowViewProjection, 1, GL_FALSE,
                       glm::value_ptr(_lightFrustum.viewProjection));
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Slope-scaled offset: surfaces at a grazing angle to the light need the most.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes depths away from the light by 1.5 times the surface's depth slope plus 2 of the
    // buffer's smallest steps, so a lit face does not shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The light's view can mirror space just as the camera's does, so the front side is taken from
    // its determinant.
    glFrontFace(glm::determinant(glm::mat3(_lightFrustum.view)) < 0.0f ? GL_CW : GL_CCW);
    // The same bevelled boxes as seen: sharp ones would stand out of the bevels and shade them.
    DrawInstances(_opaque, _rounded);
    // Mirrored boxes have the opposite winding, so they are drawn from both sides.
    glDisable(GL_CULL_FACE);
    DrawInstances(_mirrored, _rounded);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CCW);
    _shadowsDrawn = true;
    _stats.boxShadowsDrawn = true;
    // The same order as CastersAsShadowed expects: opaque, then mirrored.
    _castersShadowed.assign(_opaque.begin(), _opaque.end());
    _castersShadowed.insert(_castersShadowed.end(), _mirrored.begin(), _mirrored.end());
    _shadowMapHolds = true;
}

// Hands the light, the eye and both shadow maps to the program in use, so glUseProgram has to come
// first. It reads what the shadow steps of this frame left behind and must run after them.
void GlRenderer::SetLitUniforms(const LitUniforms& u, const glm::vec3& eye) {
    glUniform3f(u.light, _towardLight.x, _towardLight.y, _towardLight.z);
    glUniform3f(u.eye, eye.x, eye.y, eye.z);
    glUniform1i(u.shadowMap, static_cast<GLint>(kShadowUnit));
    // One texel in map coordinates, 1/2048 for a map of 2048; 0 stands for no shadows.
    glUniform1f(u.shadowTexel, _shadowsDrawn ? 1.0f / static_cast<float>(_shadowMap.size()) : 0.0f);
    const glm::mat4 shadowMatrix = ShadowMapMatrix(_lightFrustum);
    glUniformMatrix4fv(u.lightMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    // Lookups step out along the normal by a texel and a half: flat ground never shades itself.
    glUniform1f(u.normalOffset, _shadowsDrawn ? 1.5f * _lightFrustum.texel : 0.0f);
    glUniform1i(u.effectMap, static_cast<GLint>(kEffectShadowUnit));
    glUniform1f(u.effectsCast, _effectShadowsDrawn ? 1.0f : 0.0f);
    glUniform4f(u.effectRect, _effectRect.x, _effectRect.y, _effectRect.z, _effectRect.w);
    glUniform2f(u.effectDepth, _effectDepth.x, _effectDepth.y);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, _shadowsDrawn ? _shadowMap.texture() : 0);
    glActiveTexture(GL_TEXTURE0 + kEffectShadowUnit);
    glBindTexture(GL_TEXTURE_2D, _effectShadowsDrawn ? _effectMap.texture() : 0);
    // Back to unit 0, so that a later bind that picks no unit cannot replace a shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::UseBoxProgram(BoxLook look, const glm::mat4& viewProjection,
                               const glm::vec3& eye) {
    const std::uint32_t program = look == BoxLook::Wood      ? _woodProgram
                                  : look == BoxLook::Printed ? _printProgram
                                                             : _boxProgram;
    const int matrix = look == BoxLook::Wood      ? _woodViewProjection
                       : look == BoxLook::Printed ? _printViewProjection
                                                  : _boxViewProjection;
    glUseProgram(program);
    glUniformMatrix4fv(matrix, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetLitUniforms(look == BoxLook::Wood      ? _woodLit
                   : look == BoxLook::Printed ? _printLit
                                              : _boxLit,
                   eye);
    // The print program alone samples the picture array, so the others leave that unit as it is.
    if (look == BoxLook::Printed) {
        glActiveTexture(GL_TEXTURE0 + kPrintUnit);
        glBindTexture(GL_TEXTURE_2D_ARRAY, _prints.texture());
        glActiveTexture(GL_TEXTURE0);
    }
}

// Draws the opaque boxes run by run, then the mirrored ones. It relies on OrderBoxes for the runs
// and on Render for the front face, and leaves culling off.
void GlRenderer::DrawBoxes(const glm::mat4& viewProjection, const glm::vec3& eye) {
    if (_stats.boxes == 0) return;
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Walks through the runs: with 6 plain, 3 printed and 1 wooden box they start at 0, 6 and 9.
    // An empty run is skipped without switching programs.
    const BoxInstance* next = _opaque.data();
    const std::size_t wooden = _opaque.size() - _opaquePlain - _opaquePrinted;
    for (const auto& [look, count] : {std::pair{BoxLook::Plain, _opaquePlain},
                                      {BoxLook::Printed, _opaquePrinted},
                                      {BoxLook::Wood, wooden}}) {
        if (count == 0) continue;
        UseBoxProgram(look, viewProjection, eye);
        DrawInstances(next, count, _rounded);
        next += count;
    }
    glDisable(GL_CULL_FACE);  // what follows is drawn from both sides
    // Mirrored boxes by the program of every finish.
    if (_mirrored.empty()) return;
    // If there were wooden boxes, their run came last and its program is still in use.
    if (wooden == 0) UseBoxProgram(BoxLook::Wood, viewProjection, eye);
    DrawInstances(_mirrored, _rounded);
}

// Sorts by depth along the camera's forward axis, not by straight distance: of centres 5 and 12
// ahead, the one at 12 is drawn first. One instanced draw is enough, since the GL blends instances
// in the order of the buffer.
void GlRenderer::DrawTranslucentBoxes(const glm::mat4& viewProjection, const glm::vec3& eye,
                                      const glm::vec3& forward) {
    if (_translucent.empty()) return;
    // Far ones first, by their centres.
    std::sort(_translucent.begin(), _translucent.end(),
              [&](const BoxInstance& a, const BoxInstance& b) {
                  return glm::dot(glm::vec3(a.model[3]) - eye, forward) >
                         glm::dot(glm::vec3(b.model[3]) - eye, forward);
              });
    UseBoxProgram(BoxLook::Wood, viewProjection, eye);
    glEnable(GL_BLEND);
    BlendIntoScene();
    // The depth test stays on, so opaque things still hide these boxes, but a translucent box must
    // not hide what is blended after it.
    glDepthMask(GL_FALSE);
    // Only the faces towards the camera blend, so a box's own far side does not tint it twice.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawInstances(_translucent, _rounded);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawInstances(const std::vector<BoxInstance>& instances, const BoxShape& shape) {
    DrawInstances(instances.data(), instances.size(), shape);
}

// Refills the shared instance buffer and draws the boxes in one call. The vertex array reads
// instances from the buffer's start, so a run from the middle of a list is passed by its first
// element and lands at the start. _instanceCapacity belongs to _instanceVbo and must not be used
// for another buffer.
void GlRenderer::DrawInstances(const BoxInstance* first, std::size_t count, const BoxShape& shape) {
    if (count == 0) return;
    glBindVertexArray(shape.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    StreamToBuffer(GL_ARRAY_BUFFER, first, count * sizeof(BoxInstance), _instanceCapacity);
    // The null is an offset into the index buffer recorded in the vertex array, not a missing
    // pointer.
    glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    ++_stats.drawCalls;
    glBindVertexArray(0);
}

}  // namespace engine::desktop
