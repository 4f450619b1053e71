// The renderer's look, read back from real frames under a display (Xvfb and Mesa's llvmpipe in
// the suite): shadows where the light is blocked and nowhere else, smoothed edges with a crisp
// UI, the background gradient from the camera's colour, translucent things blended far to near,
// and the button icons found by name. Without a display these skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/desktop/RendererLookFixture.h"

namespace {
using namespace look;
}  // namespace

// A cube above the floor throws a shadow on the floor away from the light; the floor around it
// stays exactly as lit as with shadows off (no speckled self-shadowing), and so does the cube's
// own top, which nothing covers.
TEST_F(RendererLook, ACubeShadowsTheFloorAwayFromTheLightAndNothingElse) {
    Camera& camera = MakeCamera({0.0f, 9.0f, -9.0f}, {45.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f, 1});
    MakeBox({0.0f, -0.5f, 0.0f}, {24.0f, 1.0f, 24.0f}, {0.6f, 0.6f, 0.6f, 1.0f});
    const glm::vec3 cube(0.0f, 3.0f, 0.0f);
    MakeBox(cube, glm::vec3(1.5f), {0.8f, 0.3f, 0.2f, 1.0f});
    const glm::vec3 toLight = backend->renderer().towardLight();
    const glm::vec3 shadow = cube - toLight * (cube.y / toLight.y);  // on the floor, y = 0
    const glm::vec3 across = 2.0f * cube - shadow;                   // the lit side
    const glm::vec3 aside = shadow + glm::vec3(4.0f, 0.0f, 0.0f);    // beside the shadow
    const glm::vec3 top = cube + glm::vec3(0.0f, 0.75f, 0.0f);

    RenderSettings shadows = Flat();
    shadows.shadows = true;
    const Frame off = Draw(Flat());
    const Frame on = Draw(shadows);
    EXPECT_LT(Brightness(on.at(Screen(camera, shadow))),
              Brightness(off.at(Screen(camera, shadow))) * 4 / 5)
        << "the floor under the cube, away from the light, is in shadow";
    for (const glm::vec3& lit : {across, aside, top}) {
        EXPECT_NEAR(Brightness(on.at(Screen(camera, lit))), Brightness(off.at(Screen(camera, lit))),
                    6)
            << "a lit spot at " << lit.x << "," << lit.y << "," << lit.z << " is not darkened";
    }
}

// The shadow map is kept while nothing that casts moves; once a cube moves, its shadow goes with
// it, and where it was the floor is lit again.
TEST_F(RendererLook, AMovedCubeTakesItsShadowAlong) {
    Camera& camera = MakeCamera({0.0f, 9.0f, -9.0f}, {45.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f, 1});
    MakeBox({0.0f, -0.5f, 0.0f}, {24.0f, 1.0f, 24.0f}, {0.6f, 0.6f, 0.6f, 1.0f});
    const glm::vec3 from(-2.5f, 3.0f, 0.0f), to(2.5f, 3.0f, 0.0f);
    MeshRenderer& cube = MakeBox(from, glm::vec3(1.5f), {0.8f, 0.3f, 0.2f, 1.0f});
    const glm::vec3 toLight = backend->renderer().towardLight();
    auto shadowOf = [&](glm::vec3 c) { return c - toLight * (c.y / toLight.y); };
    RenderSettings shadows = Flat();
    shadows.shadows = true;
    Draw(shadows);
    const Frame before = Draw(shadows);  // the second frame reuses the map
    cube.transform().SetLocalPosition(to);
    const Frame after = Draw(shadows);
    const int wasShadowed = Brightness(before.at(Screen(camera, shadowOf(from))));
    const int wasLit = Brightness(before.at(Screen(camera, shadowOf(to))));
    EXPECT_LT(wasShadowed, wasLit * 4 / 5) << "the shadow under the cube where it stood";
    EXPECT_NEAR(Brightness(after.at(Screen(camera, shadowOf(from)))), wasLit, 6)
        << "lit again once the cube has gone";
    EXPECT_NEAR(Brightness(after.at(Screen(camera, shadowOf(to)))), wasShadowed, 6)
        << "the shadow under the cube where it is now";
}

struct SmoothingCase {
    const char* what;
    EdgeSmoothing smoothing;
    bool smooth;
};

class RendererSmoothing : public RendererLook,
                          public ::testing::WithParamInterface<SmoothingCase> {};

// A tilted white card on black: without smoothing its edge is a staircase of pure black and white;
// with any smoothing it has grey steps (with outlines, the card fades over its last pixel). A UI
// panel on whole pixels keeps hard edges either way, since the UI is drawn after the smoothing.
TEST_P(RendererSmoothing, WorldEdgesAreSmoothedAndTheUiStaysCrisp) {
    MakeCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    SceneObject& card = world.CreateObject("Card");
    card.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    card.transform().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    card.AddComponent<SpriteRenderer>().size = {3.0f, 3.0f};
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = world.CreateObject("Panel", &canvas.transform());
    panel.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {40.0f, 40.0f}, {40.0f, 30.0f});
    panel.AddComponent<Image>().color = {1, 1, 1, 1};

    RenderSettings settings = Flat();
    settings.smoothing = GetParam().smoothing;
    const Frame f = Draw(settings);
    int worldGrey = 0, uiGrey = 0, uiWhite = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int v = f.at(x, y).r;
            const bool grey = v > 25 && v < 230;
            (y < kSize / 3 && x < kSize / 2 ? uiGrey : worldGrey) += grey;
            if (y < kSize / 3 && x < kSize / 2) uiWhite += v == 255;
        }
    }
    if (GetParam().smooth)
        EXPECT_GT(worldGrey, 60) << GetParam().what << ": the card's edges have grey steps";
    else
        EXPECT_EQ(worldGrey, 0) << GetParam().what << ": hard edges";
    EXPECT_EQ(uiGrey, 0) << GetParam().what << ": the UI panel's edges stay hard";
    if (GetParam().smoothing == EdgeSmoothing::Automatic) {
        const EdgeSmoothing granted = backend->renderer().smoothing();
        if (backend->renderer().softwareRenderer())
            EXPECT_EQ(granted, EdgeSmoothing::Outlines)
                << "no samples nor passes over the frame paid for on the CPU";
        else
            EXPECT_NE(granted, EdgeSmoothing::None) << "smoothed one way or the other";
    }
    EXPECT_EQ(uiWhite, 40 * 30) << GetParam().what << ": the UI panel is drawn, whole";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RendererSmoothing,
    ::testing::Values(SmoothingCase{"automatic", EdgeSmoothing::Automatic, true},
                      SmoothingCase{"none", EdgeSmoothing::None, false},
                      SmoothingCase{"multisample", EdgeSmoothing::Multisample, true},
                      SmoothingCase{"post", EdgeSmoothing::PostProcess, true},
                      SmoothingCase{"outlines", EdgeSmoothing::Outlines, true}),
    [](const auto& info) { return std::string(info.param.what); });

struct GradientCase {
    const char* what;
    glm::vec4 background;
    float gradient;
    bool allowed;
    EdgeSmoothing smoothing;  // the post pass lays the sky itself
};

class RendererBackground : public RendererLook,
                           public ::testing::WithParamInterface<GradientCase> {};

// The background is the camera's colour at the top; with a gradient it lightens towards the
// bottom keeping the colour's hue, so the game's chosen (saved, restored) colour still decides it.
TEST_P(RendererBackground, TheGradientComesFromTheCamerasColour) {
    const GradientCase& c = GetParam();
    MakeCamera({0, 0, 0}, {0, 0, 0}, c.background).backgroundGradient = c.gradient;
    RenderSettings settings = Flat();
    settings.backgroundGradient = c.allowed;
    settings.smoothing = c.smoothing;
    const Frame f = Draw(settings);
    const glm::ivec3 expected = glm::ivec3(glm::vec3(c.background) * 255.0f + 0.5f);
    const glm::ivec3 top = f.at(kSize / 2, kSize - 2), bottom = f.at(kSize / 2, 1);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(top[ch], expected[ch], 1) << c.what << ": the top is the camera's colour";
    if (c.gradient > 0.0f && c.allowed) {
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_GT(bottom[ch], top[ch] + 15) << c.what << ": lighter at the bottom";
        // The strongest channel stays the strongest: the same hue, lighter.
        const int strongest = expected.r >= expected.b ? 0 : 2, weakest = 2 - strongest;
        EXPECT_GT(bottom[strongest], bottom[weakest] + 20) << c.what << ": the hue holds";
    } else {
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(bottom[ch], expected[ch], 1) << c.what << ": flat";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Colours, RendererBackground,
    ::testing::Values(
        GradientCase{"blue", {0.13f, 0.19f, 0.35f, 1}, 0.6f, true, EdgeSmoothing::None},
        GradientCase{"red", {0.45f, 0.12f, 0.10f, 1}, 1.0f, true, EdgeSmoothing::None},
        GradientCase{"flat", {0.13f, 0.19f, 0.35f, 1}, 0.0f, true, EdgeSmoothing::None},
        GradientCase{"switchedOff", {0.13f, 0.19f, 0.35f, 1}, 0.6f, false, EdgeSmoothing::None},
        GradientCase{"bluePost", {0.13f, 0.19f, 0.35f, 1}, 0.6f, true, EdgeSmoothing::PostProcess},
        GradientCase{"redPost", {0.45f, 0.12f, 0.10f, 1}, 1.0f, true, EdgeSmoothing::PostProcess},
        GradientCase{"flatPost", {0.13f, 0.19f, 0.35f, 1}, 0.0f, true, EdgeSmoothing::PostProcess},
        GradientCase{
            "switchedOffPost", {0.13f, 0.19f, 0.35f, 1}, 0.6f, false, EdgeSmoothing::PostProcess}),
    [](const auto& info) { return std::string(info.param.what); });

// Wooden and plain boxes in one frame: the wooden top shows planks (joints and grain vary its
// tone across a row), the plain one next to it is one even colour.
TEST_F(RendererLook, AWoodenBoxShowsPlanksBesideAPlainOne) {
    Camera& camera = MakeCamera({0.0f, 12.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f, 1});
    const glm::vec4 light(0.9f, 0.88f, 0.84f, 1.0f);
    MakeBox({-3.5f, -0.5f, 0.0f}, {6.0f, 1.0f, 6.0f}, light).finish = MeshFinish::Wood;
    MakeBox({3.5f, -0.5f, 0.0f}, {6.0f, 1.0f, 6.0f}, light);
    const Frame f = Draw(Flat());
    auto spread = [&](float fromX) {
        int lo = 765, hi = 0;
        for (float x = fromX; x < fromX + 4.0f; x += 0.05f) {
            const int b = Brightness(f.at(Screen(camera, {x, 0.0f, 0.7f})));
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
        return hi - lo;
    };
    EXPECT_GT(spread(-5.5f), 30) << "planks: joints and grain across the wooden top";
    EXPECT_LT(spread(1.5f), 12) << "the plain top is even";
}

// Where the post pass lays the sky under the finished scene, what stands over the sky looks as it
// does over a sky drawn first: an opaque box, an opaque mesh whose vertex colours are half
// transparent (opaque all the same), and two translucent sprites over each other and over the
// gradient. Read away from edges, where the smoothing leaves pixels as they are.
TEST_F(RendererLook, TheSkyLaidByThePostPassIsTheSkyDrawnFirst) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0}, {0.13f, 0.19f, 0.35f, 1});
    camera.backgroundGradient = 1.0f;
    MakeBox({-2.5f, 2.5f, 0.0f}, glm::vec3(2.0f), {0.8f, 0.3f, 0.2f, 1.0f});
    SceneObject& meshObj = world.CreateObject("Mesh");
    meshObj.transform().SetLocalPosition({2.5f, 2.5f, 0.0f});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->SetColors(std::vector<glm::vec4>(4, {0.2f, 0.8f, 0.3f, 0.5f}));
    mesh->SetTriangles({0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3}, 0);  // both sides
    meshObj.AddComponent<MeshFilter>().sharedMesh = mesh;
    meshObj.AddComponent<MeshRenderer>();
    for (auto [z, color] : {std::pair{1.0f, glm::vec4(0, 0, 1, 0.5f)}, {0.0f, {1, 0, 0, 0.4f}}}) {
        SceneObject& obj = world.CreateObject("Card");
        obj.transform().SetLocalPosition({0.0f, -2.0f + z, z});
        auto& sprite = obj.AddComponent<SpriteRenderer>();
        sprite.size = {4.0f, 3.0f};
        sprite.color = color;
    }
    RenderSettings post = Flat();
    post.backgroundGradient = true;
    RenderSettings drawn = post;
    post.smoothing = EdgeSmoothing::PostProcess;
    const Frame first = Draw(drawn);
    const Frame laid = Draw(post);
    ASSERT_EQ(backend->renderer().smoothing(), EdgeSmoothing::PostProcess) << "the post pass ran";
    const struct {
        const char* what;
        glm::vec3 screen;
    } points[] = {{"the sky at the top", {kSize / 2, kSize - 3, 0}},
                  {"the sky low down", {10, 10, 0}},
                  {"the box", Screen(camera, {-2.5f, 2.5f, -1.0f})},
                  {"the mesh", Screen(camera, {2.5f, 2.5f, 0.0f})},
                  {"the near card alone", Screen(camera, {0.0f, -3.2f, 0.0f})},
                  {"both cards", Screen(camera, {0.0f, -1.5f, 0.0f})},
                  {"the far card alone", Screen(camera, {0.0f, 0.2f, 1.0f})}};
    for (const auto& p : points) {
        const glm::ivec3 a = first.at(p.screen), b = laid.at(p.screen);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(b[ch], a[ch], 3)
                << p.what << ", channel " << ch << ": " << a.r << "," << a.g << "," << a.b
                << " drawn first, " << b.r << "," << b.g << "," << b.b << " laid after";
    }
    const glm::ivec3 meshColour = laid.at(points[3].screen);
    EXPECT_GT(meshColour.g, meshColour.b + 60) << "the mesh covers the sky, which is blue";
}

enum class Kind { Sprite, Particle, Ribbon };

struct BlendCase {
    const char* what;
    Kind nearKind, farKind;
    bool nearFirst;  // made in this order
};

class RendererBlending : public RendererLook, public ::testing::WithParamInterface<BlendCase> {
protected:
    // A translucent thing of that colour covering the middle of the view at distance z.
    void Make(Kind kind, float z, glm::vec4 color) {
        SceneObject& obj = world.CreateObject("Thing");
        obj.transform().SetLocalPosition({kind == Kind::Ribbon ? -4.0f : 0.0f, 0.0f, z});
        switch (kind) {
            case Kind::Sprite: {
                auto& s = obj.AddComponent<SpriteRenderer>();
                s.size = {3.0f, 3.0f};
                s.color = color;
                break;
            }
            case Kind::Particle: {
                auto& p = obj.AddComponent<ParticleSystem>();
                p.burstCount = 1;
                p.startSpeed = 0.0f;
                p.startSize = 4.0f;
                p.startLifetime = 100.0f;
                p.startColor = color;
                p.Play();
                break;
            }
            case Kind::Ribbon: {
                auto& t = obj.AddComponent<TrailRenderer>();
                t.time = 100.0f;
                t.width = 4.0f;
                t.color = color;
                ribbons.emplace_back(obj);
                break;
            }
        }
    }
    std::vector<Ref<SceneObject>> ribbons;
};

// Two translucent things over each other, red near and blue far: drawn far to near, the near red
// shows over the blue whatever order they were made in and whatever kind each is.
TEST_P(RendererBlending, TheNearerTranslucentThingIsBlendedOverTheFarther) {
    const BlendCase& c = GetParam();
    MakeCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    const glm::vec4 red(1, 0, 0, 0.6f), blue(0, 0, 1, 0.6f);
    if (c.nearFirst) {
        Make(c.nearKind, -2.0f, red);
        Make(c.farKind, 2.0f, blue);
    } else {
        Make(c.farKind, 2.0f, blue);
        Make(c.nearKind, -2.0f, red);
    }
    // Ribbons are laid by moving their objects across the middle over a few frames.
    for (int step = 0; step <= 8; ++step) {
        for (const Ref<SceneObject>& r : ribbons) {
            glm::vec3 p = r->transform().localPosition();
            p.x = -4.0f + step;
            r->transform().SetLocalPosition(p);
        }
        world.Frame(1.0f / 60.0f);
    }
    const Frame f = Draw(Flat());
    const glm::ivec3 middle = f.at(kSize / 2, kSize / 2);
    EXPECT_GT(middle.r, middle.b + 40)
        << c.what << ": red over blue, not " << middle.r << "," << middle.g << "," << middle.b;
    EXPECT_GT(middle.b, 25) << c.what << ": the blue shows through";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RendererBlending,
    ::testing::Values(BlendCase{"spritesNearFirst", Kind::Sprite, Kind::Sprite, true},
                      BlendCase{"spritesFarFirst", Kind::Sprite, Kind::Sprite, false},
                      BlendCase{"particlesNearFirst", Kind::Particle, Kind::Particle, true},
                      BlendCase{"particleOverSprite", Kind::Particle, Kind::Sprite, false},
                      BlendCase{"spriteOverParticle", Kind::Sprite, Kind::Particle, true},
                      BlendCase{"particleOverRibbon", Kind::Particle, Kind::Ribbon, true},
                      BlendCase{"spriteOverRibbon", Kind::Sprite, Kind::Ribbon, true},
                      BlendCase{"ribbonOverParticle", Kind::Ribbon, Kind::Particle, true},
                      BlendCase{"ribbonOverSprite", Kind::Ribbon, Kind::Sprite, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The icons the build draws are sprites by name, full size, with no warning about a missing one.
TEST_F(RendererLook, ButtonIconsAreSpritesByName) {
    Log::Capture log;
    for (const char* name :
         {"Icon/Settings", "Icon/Back", "Icon/Sound", "Icon/SoundOff", "Icon/Music",
          "Icon/MusicOff", "Icon/Vibration", "Icon/VibrationOff", "Icon/Ad", "Icon/NoAds"}) {
        const desktop::SpriteTexture& s = backend->renderer().sprites().Get(name);
        EXPECT_NE(s.texture, backend->renderer().sprites().white().texture) << name;
        EXPECT_EQ(s.width, 128) << name;
        EXPECT_EQ(s.height, 128) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "every icon was found";
}
