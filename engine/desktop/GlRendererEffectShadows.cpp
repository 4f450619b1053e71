// GlRenderer's shadows of what is translucent: particles, ribbons, translucent boxes and world
// sprites (not the pictures lying on boxes, which would only darken the face they lie on). They
// move nearly every frame, so they go into a map of their own over the boxes' square, redrawn
// each frame they are there, while the boxes' map is kept as long as no box moves. That map holds
// what they let through and how near the light they are (see OpacityMap and lighting.glsl), and
// is drawn on the CPU (see OpacityRaster).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::desktop {

namespace {

// A quarter of the boxes' texels a side (256 of 1024): the shadows of soft things want no sharper
// edges (the busy frame's picture differs from one at 512 by at most 27 levels, in soft places),
// and the CPU draws a sixteenth of the texels.
constexpr int kEffectMapDivisor = 4;
// The lit shaders' filtered lookup reaches a texel from its point.
constexpr float kFilterReach = 1.5f;

}  // namespace

const CastPicture* GlRenderer::CastPictureOf(const std::string& sprite) {
    static const CastPicture kSolid;
    if (sprite.empty()) return &kSolid;  // the plain white picture
    auto it = _castPictures.find(sprite);
    if (it == _castPictures.end()) {
        CastPicture picture;
        std::vector<std::uint8_t> rgba;
        if (_sprites->Pixels(sprite, rgba, picture.width, picture.height)) {
            picture.alpha.resize(rgba.size() / 4);
            for (std::size_t i = 0; i < picture.alpha.size(); ++i)
                picture.alpha[i] = rgba[i * 4 + 3];
        }
        it = _castPictures.emplace(sprite, std::move(picture)).first;
    }
    return &it->second;
}

void GlRenderer::QueueCasters(const RenderScene& scene, Bounds& lightSpace) {
    const glm::mat4& view = _lightFrustum.view;
    // The light's right and up in the world. Billboards and ribbons are turned to the light, so
    // that their shadows keep their full size whichever way the camera looks.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    auto reach = [&](const glm::vec3& p, float r) {
        const glm::vec3 q(view * glm::vec4(p, 1.0f));
        lightSpace.Add(q - glm::vec3(r));
        lightSpace.Add(q + glm::vec3(r));
    };
    // A quad of the four corners with the picture's corners in the usual order, one opacity.
    auto quad = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                    float opacity, const CastPicture* picture) {
        _casters.push_back({{{a, {0, 0}, opacity},
                             {b, {1, 0}, opacity},
                             {c, {1, 1}, opacity},
                             {d, {0, 1}, opacity}},
                            picture});
    };
    _casters.clear();
    for (const void* p : _flatSprites) {
        const auto& s = *static_cast<const SpriteRenderer*>(p);
        glm::vec3 c[4];
        SpriteCorners(s, c);
        const glm::mat4 m = s.transform().localToWorldMatrix();
        quad(c[0], c[1], c[2], c[3], s.color.a, CastPictureOf(s.sprite));
        reach(glm::vec3(m[3]), 0.5f * (glm::length(glm::vec3(m[0])) * std::abs(s.size.x) +
                                       glm::length(glm::vec3(m[1])) * std::abs(s.size.y)));
    }
    for (const Ref<TrailRenderer>& ref : scene.trails()) {
        const TrailRenderer* t = ref.get();
        if (!t || !t->isActiveAndEnabled() || t->pointCount() < 2 || t->color.a <= 0.0f) continue;
        BatchVertex last[2];
        RibbonEdges(*t, 0, _towardLight, last);
        reach(last[0].position, 0.0f);
        reach(last[1].position, 0.0f);
        auto corner = [](const BatchVertex& v) { return CastCorner{v.position, v.uv, v.color.a}; };
        for (std::size_t i = 1; i < t->pointCount(); ++i) {
            BatchVertex edges[2];
            RibbonEdges(*t, i, _towardLight, edges);
            _casters.push_back(
                {{corner(last[0]), corner(edges[0]), corner(edges[1]), corner(last[1])}, nullptr});
            reach(edges[0].position, 0.0f);
            reach(edges[1].position, 0.0f);
            last[0] = edges[0];
            last[1] = edges[1];
        }
    }
    for (const Ref<ParticleSystem>& ref : scene.particleSystems()) {
        const ParticleSystem* ps = ref.get();
        if (!ps || !ps->isActiveAndEnabled() || ps->startColor.a <= 0.0f) continue;
        for (const Particle& p : ps->particles()) {
            const float h = ps->SizeOf(p) * 0.5f;
            const glm::vec3 r = right * h, u = up * h;
            quad(p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u,
                 ps->ColorOf(p).a, nullptr);
            reach(p.position, h);
        }
    }
}

void GlRenderer::DrawEffectShadows(const RenderScene& scene) {
    _effectShadowsDrawn = false;
    if (!_shadowsDrawn || !_settings.effectShadows) return;
    Bounds lightSpace;
    QueueCasters(scene, lightSpace);
    for (const BoxInstance& b : _translucent) {
        const glm::vec3 half =
            0.5f * (glm::abs(glm::vec3(b.model[0])) + glm::abs(glm::vec3(b.model[1])) +
                    glm::abs(glm::vec3(b.model[2])));
        const glm::vec3 q(_lightFrustum.view * b.model[3]);
        lightSpace.Add(q - glm::vec3(glm::length(half)));
        lightSpace.Add(q + glm::vec3(glm::length(half)));
    }
    if (lightSpace.empty()) return;
    // The square and depth of the boxes' map; the light's view is an orthographic one, so each
    // axis maps on its own and the bounds' corners give the bounds in the map.
    const glm::vec3 lo(_lightFrustum.projection * glm::vec4(lightSpace.min, 1.0f));
    const glm::vec3 hi(_lightFrustum.projection * glm::vec4(lightSpace.max, 1.0f));
    const int size = std::max(_shadowMap.size() / kEffectMapDivisor, 16);
    const float texel = 1.0f / static_cast<float>(size);
    const glm::vec2 low = 0.5f * glm::vec2(glm::min(lo, hi)) + 0.5f - kFilterReach * texel;
    const glm::vec2 high = 0.5f * glm::vec2(glm::max(lo, hi)) + 0.5f + kFilterReach * texel;
    if (high.x <= 0.0f || high.y <= 0.0f || low.x >= 1.0f || low.y >= 1.0f) return;
    _effectRect = glm::vec4(low, high);
    // The effects' own depth range, a little widened, fills the map's eight bits of depth,
    // whether or not it lies within the boxes' map's; the lit shaders move a depth of the boxes'
    // map into it (see uEffectDepth).
    const float margin = 0.01f * (std::abs(hi.z - lo.z) + 1.0f);
    const float nearest = std::min(lo.z, hi.z) - margin, farthest = std::max(lo.z, hi.z) + margin;
    const float scale = 2.0f / (farthest - nearest), offset = -1.0f - scale * nearest;
    glm::mat4 remap(1.0f);
    remap[2][2] = scale;
    remap[3][2] = offset;
    // In map coordinates (0 to 1) rather than clip space (-1 to 1).
    _effectDepth = {scale, 0.5f * (offset + 1.0f - scale)};
    glm::mat4 toMap(0.5f);
    toMap[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    _effectRaster.Begin(size, toMap * remap * _lightFrustum.viewProjection);
    for (const Caster& c : _casters)
        _effectRaster.Quad(c.corners, c.picture);
    // A translucent box's far sides only: the sides the light falls on stay in front of what the
    // map holds, so a box never shades its own lit faces.
    for (const BoxInstance& b : _translucent) {
        const glm::mat3 axes(b.model);
        const glm::mat3 normals = glm::transpose(glm::inverse(axes));
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-1.0f, 1.0f}) {
                glm::vec3 n(0.0f);
                n[axis] = side;
                if (glm::dot(normals * n, _towardLight) >= 0.0f) continue;
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                CastCorner corners[4];
                const float around[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                for (int k = 0; k < 4; ++k) {
                    glm::vec3 local = n;
                    local[u] = around[k][0];
                    local[v] = around[k][1];
                    corners[k] = {
                        glm::vec3(b.model * glm::vec4(0.5f * local, 1.0f)), {0, 0}, b.color.a};
                }
                _effectRaster.Quad(corners, CastPictureOf(""));
            }
        }
    }
    _effectMap.Ensure(size);
    _effectMap.Upload(_effectRaster);
    _effectShadowsDrawn = true;
    _stats.effectShadowsDrawn = true;
}

}  // namespace engine::desktop
