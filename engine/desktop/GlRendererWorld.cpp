// GlRenderer's pictures in the world: lit decals on the boxes (those their box does not print),
// then everything translucent (boxes, sprites, trail ribbons, particle billboards) back to front.
#include <epoxy/gl.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/desktop/FacePrints.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::desktop {

namespace {

// Tells the drawing loop in DrawBlended what an item's index refers to: an entry of _flatSprites,
// the first of four ribbon points, or a particle of the item's source system.
enum BlendKind : std::uint8_t { kSprite, kRibbon, kParticle };

// Accepts null. A sprite with zero alpha is dropped here, so it costs neither a list entry nor a
// quad.
bool Visible(const SpriteRenderer* s) {
    return s && s->isActiveAndEnabled() && s->color.a > 0.0f;
}

}  // namespace

// Fills corners in world space, going round from top left to top right, bottom right and bottom
// left, and returns the texture to draw them with.
const SpriteTexture& GlRenderer::SpriteCorners(const SpriteRenderer& s, glm::vec3 (&corners)[4]) {
    const SpriteTexture& tex = _sprites->Get(s.sprite);
    // Without a picture name the sprite fills its whole size; a named picture is fitted using its
    // texture's width and height.
    const glm::vec2 half =
        s.sprite.empty() ? s.size * 0.5f : FittedHalfSize(s.size, tex.width, tex.height);
    const glm::mat4 m = s.transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    corners[0] = at(-half.x, half.y);
    corners[1] = at(half.x, half.y);
    corners[2] = at(half.x, -half.y);
    corners[3] = at(-half.x, -half.y);
    return tex;
}

void GlRenderer::AddSprite(const SpriteRenderer& s) {
    glm::vec3 c[4];
    const SpriteTexture& tex = SpriteCorners(s, c);
    _batch.Quad(tex.texture, c[0], c[1], c[2], c[3], s.color);
}

// Rebuilds the sprite lists from the scene. They hold raw pointers, so this must run before
// DrawDecals and DrawBlended, and the sprites must stay alive until both are done.
void GlRenderer::CollectSprites(const RenderScene& scene) {
    _decals.clear();
    _flatSprites.clear();
    _printCandidates.clear();
    for (const Ref<SpriteRenderer>& ref : scene.sprites()) {
        const SpriteRenderer* s = ref.get();
        if (!Visible(s)) continue;
        if (!s->lit)
            _flatSprites.push_back(s);
        else if (!_settings.facePrints || !FindPrint(*s))
            _decals.push_back(s);
    }
    ResolvePrints();
}

void GlRenderer::DrawDecals(const glm::mat4& viewProjection, const glm::vec3& eye) {
    if (_decals.empty()) return;
    glEnable(GL_BLEND);
    BlendIntoScene();
    // With depth writes off, decals that overlap on one face cannot hide each other through the
    // depth buffer.
    glDepthMask(GL_FALSE);
    _batch.Begin();
    _batch.SetClip({});
    for (const void* p : _decals) {
        AddSprite(*static_cast<const SpriteRenderer*>(p));
        ++_stats.quads;
    }
    glUseProgram(_decalProgram);
    SetLitUniforms(_decalLit, eye);
    _stats.drawCalls += static_cast<int>(_batch.drawCalls());
    _batch.Flush(viewProjection, _decalProgram, _decalMatrix);
    // The mask is global GL state and also governs depth clears, so leaving it off would affect
    // later passes.
    glDepthMask(GL_TRUE);
}

// Gives the two border vertices of the ribbon at point i. Both width and alpha shrink with the
// point's age: at width 2 and age 0.25, each edge lies 0.75 from the centre and alpha is scaled by
// 0.75.
void GlRenderer::RibbonEdges(const TrailRenderer& t, std::size_t i, const glm::vec3& facing,
                             BatchVertex (&edges)[2]) {
    const std::size_t n = t.pointCount();
    const glm::vec3 p = t.point(i).position;
    // The direction runs from the previous to the next point, clamped at the ends. With three
    // points, point 0 uses 0 and 1, point 1 uses 0 and 2, and point 2 uses 1 and 2.
    const glm::vec3 prev = t.point(i == 0 ? 0 : i - 1).position;
    const glm::vec3 next = t.point(i + 1 < n ? i + 1 : n - 1).position;
    // Perpendicular to both the trail and the line to the eye, so the ribbon turns its flat side
    // to the viewer. The length falls to zero where points coincide or the trail is seen end on;
    // both edges then collapse onto the point instead of dividing by zero.
    const glm::vec3 across = glm::cross(next - prev, facing);
    const float len = glm::length(across);
    const float left = 1.0f - t.Age(t.point(i));
    const glm::vec3 side = len > 1e-6f ? across / len * (t.width * 0.5f * left) : glm::vec3(0.0f);
    glm::vec4 color = t.color;
    color.a *= left;
    // Across the ribbon the soft dot's profile: soft edges, a full middle.
    edges[0] = {p - side, {0.5f, 0.0f}, color};
    edges[1] = {p + side, {0.5f, 1.0f}, color};
}

// Appends to _blend, which the caller must have cleared. Each segment is a separate item, so a
// long trail can pass behind one sprite and in front of another.
void GlRenderer::QueueRibbons(const RenderScene& scene, const glm::vec3& eye,
                              const glm::vec3& forward) {
    _ribbonPoints.clear();
    for (const Ref<TrailRenderer>& ref : scene.trails()) {
        const TrailRenderer* t = ref.get();
        if (!t || !t->isActiveAndEnabled() || t->pointCount() < 2) continue;
        const std::size_t n = t->pointCount();
        // All trails share one vertex array, so each remembers where its own points begin.
        const auto first = static_cast<std::uint32_t>(_ribbonPoints.size());
        for (std::size_t i = 0; i < n; ++i) {
            BatchVertex edges[2];
            RibbonEdges(*t, i, eye - t->point(i).position, edges);
            _ribbonPoints.push_back(edges[0]);
            _ribbonPoints.push_back(edges[1]);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const glm::vec3 mid = 0.5f * (t->point(i).position + t->point(i + 1).position);
            // Depth is taken at the segment's middle. Neighbouring segments share a vertex pair: a
            // three-point trail starting at 10 fills 10 to 15, and its segments read 10 to 13 and
            // 12 to 15.
            _blend.push_back({glm::dot(mid - eye, forward), 0,
                              static_cast<std::uint32_t>(_blend.size()),
                              first + static_cast<std::uint32_t>(2 * i), nullptr, kRibbon});
        }
    }
}

// Needs the _flatSprites of this frame's CollectSprites. Translucent boxes are drawn by their own
// call before the sorted list is built.
void GlRenderer::DrawBlended(const RenderScene& scene, const Camera& camera,
                             const glm::mat4& viewProjection) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    DrawTranslucentBoxes(viewProjection, eye, forward);

    _blend.clear();
    for (std::size_t i = 0; i < _flatSprites.size(); ++i) {
        const auto* s = static_cast<const SpriteRenderer*>(_flatSprites[i]);
        // Depth is the distance along the view direction, not the straight distance to the eye.
        // Only sprites bring a sorting order; ribbons and particles use 0, so a sprite of order 1
        // covers them even from farther away.
        _blend.push_back({glm::dot(s->transform().position() - eye, forward), s->sortingOrder,
                          static_cast<std::uint32_t>(_blend.size()), static_cast<std::uint32_t>(i),
                          nullptr, kSprite});
    }
    QueueRibbons(scene, eye, forward);
    for (const Ref<ParticleSystem>& ref : scene.particleSystems()) {
        const ParticleSystem* ps = ref.get();
        if (!ps || !ps->isActiveAndEnabled()) continue;
        const auto& particles = ps->particles();
        for (std::size_t i = 0; i < particles.size(); ++i)
            _blend.push_back({glm::dot(particles[i].position - eye, forward), 0,
                              static_cast<std::uint32_t>(_blend.size()),
                              static_cast<std::uint32_t>(i), ps, kParticle});
    }
    if (_blend.empty()) return;
    // Sorting order first; within one order the farthest first; ties keep the order made.
    std::sort(_blend.begin(), _blend.end(), [](const BlendItem& a, const BlendItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort is not stable; the unique sequence number keeps equal items in a fixed order.
        return a.sequence < b.sequence;
    });

    glEnable(GL_BLEND);
    BlendIntoScene();
    // Sorting order can put a far quad after a near one, and depth writes would let the near one
    // reject it.
    glDepthMask(GL_FALSE);
    _batch.Begin();
    _batch.SetClip({});
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    const std::uint32_t dot = _sprites->Get("SoftDot").texture;
    // Only sprites fade over their last pixel: the soft dot of ribbons and particles is already
    // clear at its border, and the fade's work per pixel is wasted over their large areas.
    const bool fadeSprites = _targets.smoothing() == EdgeSmoothing::Outlines;
    for (const BlendItem& item : _blend) {
        // Set for each item because sorting mixes the kinds.
        _batch.SetEdgeFade(fadeSprites && item.kind == kSprite);
        switch (item.kind) {
            case kSprite:
                AddSprite(*static_cast<const SpriteRenderer*>(_flatSprites[item.index]));
                break;
            case kRibbon: {
                const BatchVertex* p = &_ribbonPoints[item.index];
                // Points are stored as left and right pairs, so 0, 2, 3, 1 walks round the
                // outline; 0, 1, 2, 3 would cross over itself.
                const BatchVertex quad[4] = {p[0], p[2], p[3], p[1]};
                _batch.Quad(dot, quad);
                break;
            }
            case kParticle: {
                // The index was taken while queueing, so the particle list must not change before
                // this point.
                const auto* ps = static_cast<const ParticleSystem*>(item.source);
                const Particle& p = ps->particles()[item.index];
                const float h = ps->SizeOf(p) * 0.5f;
                // The camera's own axes keep each particle parallel to the screen.
                const glm::vec3 r = right * h, u = up * h;
                _batch.Quad(dot, p.position - r + u, p.position + r + u, p.position + r - u,
                            p.position - r - u, ps->ColorOf(p));
                break;
            }
        }
        ++_stats.quads;
    }
    _stats.drawCalls += static_cast<int>(_batch.drawCalls());
    _batch.Flush(viewProjection, {_fadedQuadProgram, _fadedQuadMatrix});
    glDepthMask(GL_TRUE);
}

}  // namespace engine::desktop
