// GlRenderer's blended world pass: sprites, trail ribbons and particle billboards.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::desktop {

namespace {

void AddTrail(QuadBatch& batch, std::uint32_t texture, const TrailRenderer& trail,
              const glm::vec3& eye) {
    const std::size_t n = trail.pointCount();
    if (n < 2) return;
    auto sideAt = [&](std::size_t i) {
        const glm::vec3 prev = trail.point(i == 0 ? 0 : i - 1).position;
        const glm::vec3 next = trail.point(i + 1 < n ? i + 1 : n - 1).position;
        const glm::vec3 p = trail.point(i).position;
        const glm::vec3 side = glm::cross(next - prev, eye - p);
        const float len = glm::length(side);
        const float left = 1.0f - trail.Age(trail.point(i));
        return len > 1e-6f ? side / len * (trail.width * 0.5f * left) : glm::vec3(0.0f);
    };
    auto colorAt = [&](std::size_t i) {
        glm::vec4 c = trail.color;
        c.a *= 1.0f - trail.Age(trail.point(i));
        return c;
    };
    glm::vec3 sideA = sideAt(0);
    glm::vec4 colorA = colorAt(0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 a = trail.point(i).position, b = trail.point(i + 1).position;
        const glm::vec3 sideB = sideAt(i + 1);
        const glm::vec4 colorB = colorAt(i + 1);
        const BatchVertex quad[4] = {{a - sideA, {0, 0}, colorA},
                                     {b - sideB, {1, 0}, colorB},
                                     {b + sideB, {1, 1}, colorB},
                                     {a + sideA, {0, 1}, colorA}};
        batch.Quad(texture, quad);
        sideA = sideB;
        colorA = colorB;
    }
}

}  // namespace

void GlRenderer::DrawWorldQuads(const RenderScene& scene, const Camera& camera,
                                const glm::mat4& viewProjection) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    _batch.Begin();
    _batch.SetClip({});

    // Sprites by sorting order; equal orders keep the order they were made in.
    _spriteOrder.clear();
    for (const Ref<SpriteRenderer>& ref : scene.sprites()) {
        const SpriteRenderer* s = ref.get();
        if (s && s->isActiveAndEnabled() && s->color.a > 0.0f) _spriteOrder.push_back(s);
    }
    std::stable_sort(_spriteOrder.begin(), _spriteOrder.end(), [](const void* a, const void* b) {
        return static_cast<const SpriteRenderer*>(a)->sortingOrder <
               static_cast<const SpriteRenderer*>(b)->sortingOrder;
    });
    for (const void* p : _spriteOrder) {
        const auto* s = static_cast<const SpriteRenderer*>(p);
        const SpriteTexture& tex = _sprites->Get(s->sprite);
        glm::vec2 half = s->size * 0.5f;
        if (!s->sprite.empty() && tex.width > 1 && tex.height > 1) {
            // A picture keeps its shape inside the sprite's size.
            const float texAspect = static_cast<float>(tex.width) / static_cast<float>(tex.height);
            const float boxAspect = s->size.y > 0.0f ? s->size.x / s->size.y : texAspect;
            if (texAspect > boxAspect)
                half.y = half.x / texAspect;
            else
                half.x = half.y * texAspect;
        }
        const glm::mat4 m = s->transform().localToWorldMatrix();
        auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
        _batch.Quad(tex.texture, at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y),
                    at(-half.x, -half.y), s->color);
        ++_stats.quads;
    }

    const glm::vec3 eye = camera.transform().position();
    for (const Ref<TrailRenderer>& ref : scene.trails()) {
        const TrailRenderer* t = ref.get();
        if (t && t->isActiveAndEnabled()) AddTrail(_batch, _sprites->white().texture, *t, eye);
    }

    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    const std::uint32_t dot = _sprites->Get("SoftDot").texture;
    for (const Ref<ParticleSystem>& ref : scene.particleSystems()) {
        const ParticleSystem* ps = ref.get();
        if (!ps || !ps->isActiveAndEnabled()) continue;
        for (const Particle& p : ps->particles()) {
            const float h = ps->SizeOf(p) * 0.5f;
            const glm::vec3 r = right * h, u = up * h;
            _batch.Quad(dot, p.position - r + u, p.position + r + u, p.position + r - u,
                        p.position - r - u, ps->ColorOf(p));
            ++_stats.quads;
        }
    }
    _stats.drawCalls += static_cast<int>(_batch.drawCalls());
    _batch.Flush(viewProjection);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::desktop
