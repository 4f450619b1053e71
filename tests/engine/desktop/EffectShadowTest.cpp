// Shadows of what is translucent, read back from real frames: particles, ribbons, translucent
// boxes and world sprites darken the floor where the light's ray through them lands, and nowhere
// else; their shadow follows their shape and opacity; a moving effect's shadow moves with it
// while the boxes' kept shadow map stays right and is not redrawn. Each frame with the effects'
// shadows on is set beside the same frame with them off, so that only their shadows differ.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/desktop/RendererLookFixture.h"

namespace {

using namespace look;

enum class Caster { Particles, Ribbon, TranslucentBox, Sprite, Decal };

class EffectShadows : public RendererLook {
protected:
    // The scene every case shares: a wide grey floor (its top at y = 0) seen from above.
    void MakeStage() {
        camera = &MakeCamera({0.0f, 9.0f, -9.0f}, {45.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f, 1});
        MakeBox({0.0f, -0.5f, 0.0f}, {24.0f, 1.0f, 24.0f}, {0.6f, 0.6f, 0.6f, 1.0f});
        toLight = backend->renderer().towardLight();
        // Two directions across the light's rays.
        across = glm::normalize(glm::cross(toLight, glm::vec3(0.0f, 0.0f, 1.0f)));
        acrossToo = glm::cross(toLight, across);
    }

    // Where the light's ray through p meets the floor.
    glm::vec3 FloorUnder(glm::vec3 p) const { return p - toLight * (p.y / toLight.y); }

    // A burst that stays where it is thrown: one soft dot of that size.
    ParticleSystem& MakeBurst(glm::vec3 at, float size, float alpha) {
        SceneObject& obj = world.CreateObject("Burst");
        obj.transform().SetLocalPosition(at);
        auto& p = obj.AddComponent<ParticleSystem>();
        p.burstCount = 6;
        p.startSpeed = 0.0f;
        p.startSize = size;
        p.startLifetime = 1000.0f;
        p.startColor = {1.0f, 1.0f, 1.0f, alpha};
        p.Play();
        return p;
    }

    // A straight ribbon along x through at, laid by moving its object over a few frames.
    void MakeRibbon(glm::vec3 at, float width) {
        SceneObject& obj = world.CreateObject("Ribbon");
        auto& t = obj.AddComponent<TrailRenderer>();
        t.time = 1000.0f;
        t.width = width;
        t.color = {1.0f, 1.0f, 1.0f, 1.0f};
        for (int step = -4; step <= 4; ++step) {
            obj.transform().SetLocalPosition(at + glm::vec3(0.5f * step, 0.0f, 0.0f));
            world.Frame(1.0f / 60.0f);
        }
    }

    SpriteRenderer& MakeSprite(glm::vec3 at, float size, bool lit) {
        SceneObject& obj = world.CreateObject("Sprite");
        obj.transform().SetLocalPosition(at);
        obj.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // lying flat, facing up
        auto& s = obj.AddComponent<SpriteRenderer>();
        s.size = {size, size};
        s.lit = lit;
        return s;
    }

    void Make(Caster kind, glm::vec3 at) {
        switch (kind) {
            case Caster::Particles:
                MakeBurst(at, 1.6f, 1.0f);
                break;
            case Caster::Ribbon:
                MakeRibbon(at, 1.4f);
                break;
            case Caster::TranslucentBox:
                MakeBox(at, glm::vec3(1.5f), {0.3f, 0.8f, 0.4f, 0.6f});
                break;
            case Caster::Sprite:
                MakeSprite(at, 1.5f, false);
                break;
            case Caster::Decal:
                MakeSprite(at, 1.5f, true);
                break;
        }
    }

    // The frame with the effects' shadows on, and the same with them off.
    std::pair<Frame, Frame> DrawBoth() {
        RenderSettings on = Flat();
        on.shadows = true;
        RenderSettings off = on;
        off.effectShadows = false;
        Frame withOff = Draw(off);
        Frame withOn = Draw(on);
        return {std::move(withOn), std::move(withOff)};
    }

    int At(const Frame& f, glm::vec3 world) const {
        return Brightness(f.at(Screen(*camera, world)));
    }

    Camera* camera = nullptr;
    glm::vec3 toLight{0.0f, 1.0f, 0.0f}, across{1.0f, 0.0f, 0.0f}, acrossToo{0.0f, 0.0f, 1.0f};
};

struct CasterCase {
    const char* what;
    Caster kind;
    bool casts;
};

class EffectShadowKinds : public EffectShadows, public ::testing::WithParamInterface<CasterCase> {};

// Hanging above the floor, each kind of translucent thing darkens the floor where the light's ray
// through it lands, and neither straight below it nor beside that spot. A picture lying on a box
// (a number) casts nothing: it would only darken the face it lies on.
TEST_P(EffectShadowKinds, ShadeTheFloorAlongTheLightAndNotBeside) {
    const CasterCase& c = GetParam();
    MakeStage();
    const glm::vec3 at(0.0f, 3.0f, 0.0f);
    Make(c.kind, at);
    const auto [on, off] = DrawBoth();
    const glm::vec3 shadow = FloorUnder(at);
    if (c.casts) {
        EXPECT_LT(At(on, shadow), At(off, shadow) - 40)
            << c.what << ": the floor where the light through it lands is in its shadow";
        EXPECT_TRUE(backend->renderer().stats().effectShadowsDrawn) << c.what;
    } else {
        EXPECT_NEAR(At(on, shadow), At(off, shadow), 4) << c.what << ": no shadow";
    }
    const glm::vec3 below(at.x, 0.0f, at.z),
        aside = shadow + glm::vec3(4.0f, 0.0f, 0.0f),
        beyond = shadow - 4.0f * glm::vec3(toLight.x, 0.0f, toLight.z);
    for (const glm::vec3& lit : {below, aside, beyond})
        EXPECT_NEAR(At(on, lit), At(off, lit), 4)
            << c.what << ": the floor at " << lit.x << "," << lit.z << " is not darkened";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectShadowKinds,
                         ::testing::Values(CasterCase{"particles", Caster::Particles, true},
                                           CasterCase{"ribbon", Caster::Ribbon, true},
                                           CasterCase{"translucentBox", Caster::TranslucentBox,
                                                      true},
                                           CasterCase{"sprite", Caster::Sprite, true},
                                           CasterCase{"decal", Caster::Decal, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The more opaque a translucent box, the darker its shadow: a faint one shades a little, and
// none is darker than the same box made opaque (nearly opaque ones may match it).
TEST_F(EffectShadows, ATranslucentBoxShadesByItsOpacityNeverMoreThanAnOpaqueOne) {
    MakeStage();
    const glm::vec3 at(0.0f, 3.0f, 0.0f);
    MeshRenderer& box = MakeBox(at, glm::vec3(1.5f), {0.3f, 0.8f, 0.4f, 1.0f});
    box.gameObject().SetActive(false);
    const glm::vec3 shadow = FloorUnder(at);
    const int lit = At(DrawBoth().first, shadow);
    box.gameObject().SetActive(true);
    const int opaque = At(DrawBoth().first, shadow);
    ASSERT_LT(opaque, lit - 60) << "the opaque box shades the floor";
    int last = lit;
    for (const float alpha : {0.3f, 0.6f, 0.9f}) {
        box.color.a = alpha;
        const int here = At(DrawBoth().first, shadow);
        EXPECT_GE(here, opaque - 4) << "opacity " << alpha << ": no darker than the opaque box's";
        EXPECT_LT(here, last - 10) << "opacity " << alpha << ": darker than a fainter box's";
        last = here;
    }
}

// A burst's shadow is round like the soft dot it is drawn with, not the square its quad covers:
// dark near the middle in every direction, lit past the dot's edge even towards the quad's
// corners. A ribbon's is dark along its middle and soft at its edges, as it is drawn.
TEST_F(EffectShadows, AShadowHasTheShapeAndSoftEdgesOfWhatCastsIt) {
    MakeStage();
    const glm::vec3 dot(-2.5f, 3.0f, -1.0f), ribbon(2.5f, 3.5f, 1.0f);
    const float radius = 0.5f * MakeBurst(dot, 2.0f, 1.0f).startSize;
    const float halfWidth = 0.5f * 1.6f;
    MakeRibbon(ribbon, 2.0f * halfWidth);
    const auto [on, off] = DrawBoth();
    for (int i = 0; i < 16; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
        const glm::vec3 way = std::cos(a) * across + std::sin(a) * acrossToo;
        const glm::vec3 inner = FloorUnder(dot + 0.3f * radius * way);
        const glm::vec3 outer = FloorUnder(dot + 1.15f * radius * way);
        EXPECT_LT(At(on, inner), At(off, inner) - 50) << "inside the dot, direction " << i;
        EXPECT_NEAR(At(on, outer), At(off, outer), 6) << "past the dot's edge, direction " << i;
    }
    // Across the ribbon: square to its length and to the light.
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), toLight));
    auto darkening = [&](float share) {
        const glm::vec3 p = FloorUnder(ribbon + share * halfWidth * side);
        return At(off, p) - At(on, p);
    };
    EXPECT_GT(darkening(0.0f), 70) << "the ribbon's middle casts a full shadow";
    for (const float edge : {-0.8f, 0.8f}) {
        EXPECT_LT(darkening(edge), darkening(0.0f) - 15) << "softer towards the edge " << edge;
        EXPECT_GT(darkening(edge), 8) << "yet shaded near the edge " << edge;
        EXPECT_LE(darkening(1.5f * edge), 4) << "none past the edge " << edge;
    }
}

// The effects' shadows are drawn each frame, the boxes' map only when a box moves: a burst moved
// takes its shadow along while a cube's shadow beside it stays as it was, without the boxes' map
// being redrawn; then the cube moves and its shadow goes with it, the burst's staying put.
TEST_F(EffectShadows, AMovingEffectsShadowMovesWhileTheBoxesKeptShadowStaysRight) {
    MakeStage();
    const glm::vec3 cubeAt(-3.0f, 3.0f, 1.0f), cubeTo(-3.0f, 3.0f, -2.5f);
    const glm::vec3 from(2.5f, 3.0f, -2.0f), to(2.5f, 3.0f, 2.0f);
    MeshRenderer& cube = MakeBox(cubeAt, glm::vec3(1.5f), {0.8f, 0.3f, 0.2f, 1.0f});
    ParticleSystem& burst = MakeBurst(from, 1.6f, 1.0f);
    RenderSettings look = Flat();
    look.shadows = true;
    Draw(look);
    const Frame before = Draw(look);
    EXPECT_FALSE(backend->renderer().stats().boxShadowsDrawn) << "nothing moved: the map is kept";

    burst.Stop();
    burst.transform().SetLocalPosition(to);
    burst.Play();
    const Frame moved = Draw(look);
    EXPECT_FALSE(backend->renderer().stats().boxShadowsDrawn)
        << "only an effect moved: the boxes' map is kept";
    EXPECT_TRUE(backend->renderer().stats().effectShadowsDrawn);
    const int shaded = At(before, FloorUnder(from)), lit = At(before, FloorUnder(to));
    ASSERT_LT(shaded, lit - 40) << "the burst's shadow where it was";
    EXPECT_NEAR(At(moved, FloorUnder(from)), lit, 6) << "lit again once the burst has gone";
    EXPECT_NEAR(At(moved, FloorUnder(to)), shaded, 6) << "the burst's shadow where it is now";
    const int cubeShadow = At(before, FloorUnder(cubeAt));
    ASSERT_LT(cubeShadow, At(before, FloorUnder(cubeTo)) - 40) << "the cube's shadow";
    EXPECT_NEAR(At(moved, FloorUnder(cubeAt)), cubeShadow, 4) << "the cube's shadow stays";

    cube.transform().SetLocalPosition(cubeTo);
    const Frame cubeMoved = Draw(look);
    EXPECT_TRUE(backend->renderer().stats().boxShadowsDrawn) << "a box moved: the map is redrawn";
    EXPECT_NEAR(At(cubeMoved, FloorUnder(cubeTo)), cubeShadow, 6) << "the cube's new shadow";
    EXPECT_NEAR(At(cubeMoved, FloorUnder(cubeAt)), At(before, FloorUnder(cubeTo)), 6)
        << "lit where the cube was";
    EXPECT_NEAR(At(cubeMoved, FloorUnder(to)), shaded, 6) << "the burst's shadow stays";
}

}  // namespace
