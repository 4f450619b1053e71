// The quad batch read back from real frames (Xvfb and Mesa's llvmpipe in the suite): with the
// edges smoothed inside the scene's pass a sprite fades over its last pixel while the ribbons and
// particles of the same frame are drawn as without it, and passes of more quads than the shared
// index buffer first covers still draw every quad. Without a display these skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/desktop/QuadBatch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/desktop/RendererLookFixture.h"

namespace {
using namespace look;

// Greys between the clear black and full white: a pixel partly covered.
bool Grey(int v) {
    return v > 25 && v < 230;
}

}  // namespace

// A tilted white card above small particles and thin ribbons, on black, drawn without smoothing
// and with the edges smoothed inside the scene's pass. The card's edge gains grey steps; below it
// every pixel is as without smoothing. Small and thin, their soft dots are still partly opaque at
// their quads' borders, so a fade over the last pixel would show on them.
TEST_F(RendererLook, OnlySpritesFadeTheirEdgesAndRibbonsAndParticlesKeepTheirs) {
    MakeCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    SceneObject& card = world.CreateObject("Card");
    card.transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    card.transform().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    card.AddComponent<SpriteRenderer>().size = {2.5f, 2.5f};
    // Below the middle of the view: a row of particles and three ribbons of growing size,
    // everything lasting far longer than the test so that both frames see the same.
    const float sizes[] = {0.12f, 0.18f, 0.26f};
    for (int i = 0; i < 3; ++i) {
        SceneObject& obj = world.CreateObject("Burst");
        obj.transform().SetLocalPosition({-3.0f + 1.0f * i, -1.0f, 0.0f});
        auto& p = obj.AddComponent<ParticleSystem>();
        p.burstCount = 1;
        p.startSpeed = 0.0f;
        p.startSize = sizes[i];
        p.startLifetime = 1e6f;
        p.Play();
    }
    std::vector<Ref<SceneObject>> ribbons;
    for (int i = 0; i < 3; ++i) {
        SceneObject& obj = world.CreateObject("Ribbon");
        auto& t = obj.AddComponent<TrailRenderer>();
        t.time = 1e6f;
        t.width = sizes[i] * 0.6f;
        ribbons.emplace_back(obj);
    }
    // Laid on a slant by moving the ribbons over a few frames, so their edges cross pixels.
    for (int step = 0; step <= 10; ++step) {
        for (int i = 0; i < 3; ++i)
            ribbons[static_cast<std::size_t>(i)]->transform().SetLocalPosition(
                {0.5f + 0.35f * step, -4.0f + 0.6f * i + 0.12f * step, 0.0f});
        world.Frame(1.0f / 60.0f);
    }

    RenderSettings outlines = Flat();
    outlines.smoothing = EdgeSmoothing::Outlines;
    const Frame hard = Draw(Flat());
    const Frame smooth = Draw(outlines);
    ASSERT_EQ(backend->renderer().smoothing(), EdgeSmoothing::Outlines) << "smoothed in the pass";
    int cardGreyHard = 0, cardGreySmooth = 0, effectsLit = 0, effectsPartly = 0, changed = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::ivec3 a = hard.at(x, y), b = smooth.at(x, y);
            if (y >= kSize / 2) {
                cardGreyHard += Grey(a.r);
                cardGreySmooth += Grey(b.r);
                continue;
            }
            effectsLit += a.r > 0;
            effectsPartly += Grey(a.r) && a.r < 200;
            if (a == b) continue;
            if (++changed <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << a.r << "," << a.g << "," << a.b
                              << " without smoothing, " << b.r << "," << b.g << "," << b.b
                              << " smoothed";
        }
    }
    EXPECT_EQ(cardGreyHard, 0) << "without smoothing the card's edge is a staircase";
    EXPECT_GT(cardGreySmooth, 60) << "smoothed, the card's edge fades over its last pixel";
    EXPECT_GT(effectsLit, 200) << "the particles and ribbons are drawn";
    EXPECT_GT(effectsPartly, 40) << "with partly covered pixels a fade would change";
    EXPECT_EQ(changed, 0) << "the particles and ribbons are drawn as without smoothing";
}

// UI panels of 2 x 2 pixels on a grid of 4-pixel cells, more of them shown frame by frame: up to
// just under what the index buffer first covers, just over it, and several times it. Every shown
// panel is drawn whole and nothing else: as many white pixels as the panels have.
TEST_F(RendererLook, PassesOfMoreQuadsThanTheIndexBufferFirstCoversDrawEveryQuad) {
    constexpr int kCells = kSize / 4;
    constexpr std::size_t kFirst = desktop::QuadBatch::kFirstIndexedQuads;
    const std::size_t counts[] = {kFirst - 1, kFirst + 1, 3 * kFirst + 7};
    static_assert(3 * kFirst + 7 <= static_cast<std::size_t>(kCells * kCells), "fits the grid");
    MakeCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<Ref<SceneObject>> panels;
    for (std::size_t i = 0; i < counts[2]; ++i) {
        const int cx = static_cast<int>(i) % kCells, cy = static_cast<int>(i) / kCells;
        SceneObject& panel = world.CreateObject("Panel", &canvas.transform());
        panel.AddComponent<RectTransform>().Place(
            {0.0f, 0.0f}, {4.0f * cx + 2.0f, 4.0f * cy + 2.0f}, {2.0f, 2.0f});
        panel.AddComponent<Image>().color = {1, 1, 1, 1};
        panels.emplace_back(panel);
    }
    for (const std::size_t shown : counts) {
        for (std::size_t i = 0; i < panels.size(); ++i)
            panels[i]->SetActive(i < shown);
        const Frame f = Draw(Flat());
        int white = 0, missing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                white += f.at(x, y).r == 255;
        for (std::size_t i = 0; i < shown; ++i) {
            const int cx = static_cast<int>(i) % kCells, cy = static_cast<int>(i) / kCells;
            missing +=
                f.at(4 * cx + 1, 4 * cy + 1).r != 255 || f.at(4 * cx + 2, 4 * cy + 2).r != 255;
        }
        EXPECT_EQ(missing, 0) << shown << " panels: every one is drawn";
        EXPECT_EQ(white, static_cast<int>(shown) * 4) << shown << " panels: each whole, no more";
    }
}
