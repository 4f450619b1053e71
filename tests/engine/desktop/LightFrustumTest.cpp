#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/desktop/LightFrustum.h"

namespace {

using engine::desktop::Bounds;
using engine::desktop::FitLightFrustum;
using engine::desktop::LightFrustum;

const glm::vec3 kTowardLight = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.55f));

// The cube game's box: floor, walls, cubes up to a little above the walls.
Bounds GameBox(float top = 3.0f) {
    Bounds b;
    b.Add({-7.0f, -1.0f, -7.5f});
    b.Add({7.0f, top, 38.0f});
    return b;
}

glm::vec3 Clip(const LightFrustum& f, const glm::vec3& p) {
    const glm::vec4 c = f.viewProjection * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

// Where a world point falls on the map, in texels.
glm::vec2 Texel(const LightFrustum& f, const glm::vec3& p, int size) {
    const glm::vec3 c = Clip(f, p);
    return (glm::vec2(c) * 0.5f + 0.5f) * static_cast<float>(size);
}

}  // namespace

// Everything that casts or receives a shadow is inside the light's view, depth included.
TEST(LightFrustum, TheWholeSceneIsInsideTheLightsView) {
    for (int size : {512, 1024, 2048}) {
        const Bounds box = GameBox();
        const LightFrustum f = FitLightFrustum(box, kTowardLight, size);
        ASSERT_TRUE(f.valid);
        EXPECT_NEAR(f.texel * size, f.side, 1e-3f) << "square texels over the side";
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                   (i & 4) ? box.max.z : box.min.z);
            const glm::vec3 c = Clip(f, corner);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(c[axis]), 1.0f) << "corner " << i << " axis " << axis;
        }
    }
}

// A cube flying up changes the scene's bounds a little: the map keeps its texel size, and a
// point that stands still lands on the same spot of a texel (its position moves by whole texels
// if at all), so a still shadow does not crawl.
TEST(LightFrustum, SmallChangesOfTheSceneKeepStillThingsOnTheSameTexels) {
    const int size = 1024;
    const LightFrustum before = FitLightFrustum(GameBox(3.0f), kTowardLight, size);
    const glm::vec3 still(1.3f, 1.25f, 20.7f);
    for (float top : {3.2f, 3.9f, 4.6f}) {
        const LightFrustum after = FitLightFrustum(GameBox(top), kTowardLight, size);
        EXPECT_FLOAT_EQ(after.side, before.side) << "top " << top << ": the same texel size";
        const glm::vec2 shift = Texel(after, still, size) - Texel(before, still, size);
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-3f) << "top " << top;
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-3f) << "top " << top;
    }
}

TEST(LightFrustum, NothingToCastIsNoFrustum) {
    EXPECT_FALSE(FitLightFrustum(Bounds{}, kTowardLight, 1024).valid) << "empty scene";
    EXPECT_FALSE(FitLightFrustum(GameBox(), glm::vec3(0.0f), 1024).valid) << "no light direction";
    // Straight down is a direction like any other.
    EXPECT_TRUE(FitLightFrustum(GameBox(), {0.0f, 1.0f, 0.0f}, 1024).valid);
    EXPECT_TRUE(FitLightFrustum(GameBox(), {0.0f, 0.0f, -1.0f}, 1024).valid) << "along z";
}
