// Edges smoothed inside the scene's pass (EdgeSmoothing::Outlines), read back from real frames:
// the band outside a box's outline blends the box over what lies behind it, never over the box
// itself nor over a nearer box, and still where the box stands on the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "tests/engine/desktop/RendererLookFixture.h"

namespace {

using namespace look;

RenderSettings Smoothing(EdgeSmoothing smoothing) {
    RenderSettings s = Flat();
    s.smoothing = smoothing;
    return s;
}

bool Same(glm::ivec3 a, glm::ivec3 b) {
    return a == b;
}

class OutlineSmoothing : public RendererLook {};

// A turned white box on black: with outlines, pixels the box leaves black without smoothing take
// a share of its colour; every pixel that changes was one of those.
TEST_F(OutlineSmoothing, ABoxsEdgesBlendOverTheBackgroundAndNeverOverTheBox) {
    MakeCamera({0.0f, 3.0f, -9.0f}, {18.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    MeshRenderer& box = MakeBox({0.0f, 0.0f, 0.0f}, glm::vec3(3.0f), {1, 1, 1, 1});
    box.transform().SetLocalEulerAngles({10.0f, 30.0f, 20.0f});
    const Frame hard = Draw(Smoothing(EdgeSmoothing::None));
    const Frame soft = Draw(Smoothing(EdgeSmoothing::Outlines));
    ASSERT_EQ(backend->renderer().smoothing(), EdgeSmoothing::Outlines) << "granted as asked";
    EXPECT_GT(backend->renderer().stats().outlinedBoxes, 0) << "the box was outlined";
    int blended = 0, overBox = 0, boxPixels = 0, brightest = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            brightest = std::max(brightest, Brightness(hard.at(x, y)));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::ivec3 before = hard.at(x, y), after = soft.at(x, y);
            const bool background = before == glm::ivec3(0);
            boxPixels += !background;
            if (Same(before, after)) continue;
            if (!background) {
                ++overBox;
                continue;
            }
            ++blended;
            // A pixel whose centre the box leaves is at most half covered.
            EXPECT_LE(Brightness(after), brightest * 55 / 100 + 3)
                << "at most half the box's colour, at " << x << "," << y;
        }
    }
    ASSERT_GT(boxPixels, 2000) << "the box is in view";
    EXPECT_EQ(overBox, 0) << "the band never covers the box's own pixels";
    // The outline is a few hundred pixels round; most pixels beside a slanted edge are partly
    // covered.
    EXPECT_GT(blended, 150) << "the edges are smoothed";
}

// A red box behind a green one: the green box's band smooths its edge over the red box, but the
// red box's outline, hidden behind the green box, never shows through it.
TEST_F(OutlineSmoothing, AHiddenOutlineNeverShowsThroughANearerBox) {
    MakeCamera({0.0f, 2.0f, -9.0f}, {10.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    MakeBox({1.0f, 0.5f, 4.0f}, glm::vec3(3.0f), {1, 0, 0, 1})
        .transform()
        .SetLocalEulerAngles({0.0f, 25.0f, 15.0f});
    MakeBox({-0.5f, 0.0f, 0.0f}, glm::vec3(2.5f), {0, 1, 0, 1})
        .transform()
        .SetLocalEulerAngles({0.0f, -20.0f, 10.0f});
    const Frame hard = Draw(Smoothing(EdgeSmoothing::None));
    const Frame soft = Draw(Smoothing(EdgeSmoothing::Outlines));
    int greenChanged = 0, redChanged = 0, green = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::ivec3 before = hard.at(x, y), after = soft.at(x, y);
            const bool isGreen = before.g > 40 && before.r == 0;
            const bool isRed = before.r > 40 && before.g == 0;
            green += isGreen;
            if (Same(before, after)) continue;
            greenChanged += isGreen;
            redChanged += isRed;
        }
    }
    ASSERT_GT(green, 1000) << "the green box is in view";
    EXPECT_EQ(greenChanged, 0) << "nothing of the red box's outline shows over the green box";
    EXPECT_GT(redChanged, 20) << "the green box's edge is smoothed over the red box behind it";
}

// A cube standing on the floor: the floor just in front of its lower front edge is nearer the eye
// than the edge itself, and the band is still drawn there.
TEST_F(OutlineSmoothing, ACubeStandingOnTheFloorIsSmoothedWhereItMeetsIt) {
    Camera& camera = MakeCamera({0.0f, 6.0f, -9.0f}, {32.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    MakeBox({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, {0.5f, 0.5f, 0.5f, 1});
    // Turned a little, so that its front edge slants across the rows of pixels.
    MeshRenderer& cube = MakeBox({0.0f, 1.0f, 0.0f}, glm::vec3(2.0f), {1, 0, 0, 1});
    cube.transform().SetLocalEulerAngles({0.0f, 12.0f, 0.0f});
    const Frame hard = Draw(Smoothing(EdgeSmoothing::None));
    const Frame soft = Draw(Smoothing(EdgeSmoothing::Outlines));
    // Column by column across the cube's middle, the two floor pixels just under its lowest
    // pixel: the floor in front of its lower front edge.
    const int centre = static_cast<int>(Screen(camera, {0.0f, 1.0f, 0.0f}).x);
    int under = 0, smoothed = 0;
    for (int x = centre - 15; x <= centre + 15; ++x) {
        int lowest = -1;
        for (int y = 0; y < kSize && lowest < 0; ++y)
            if (hard.at(x, y).r > hard.at(x, y).g + 60) lowest = y;
        ASSERT_GT(lowest, 2) << "the cube stands in view over column " << x;
        for (int y = lowest - 2; y < lowest; ++y) {
            const glm::ivec3 before = hard.at(x, y), after = soft.at(x, y);
            // The light tints the grey floor a little; the cube is far redder.
            ASSERT_LT(std::abs(before.r - before.g), 20) << "floor under the cube at " << x;
            ++under;
            if (Same(before, after)) continue;
            ++smoothed;
            EXPECT_GT(after.r, before.r) << "the cube's red blended in, at " << x << "," << y;
        }
    }
    // A slanted edge leaves about one pixel a column partly covered.
    EXPECT_GT(smoothed, under / 6) << "the front edge is smoothed over the floor in front of it";
}

}  // namespace
