// The effects' opacity map as the CPU draws it: what a caster lets through multiplies over the
// casters and the nearest depth stays; a shape covers the texels whose centres it covers, each
// once, whichever way it is wound and where two shapes share an edge; soft dots, pictures and a
// fade along a ribbon shape what is let through; only changed rows are sent again.
#include <gtest/gtest.h>

#include "engine/desktop/OpacityRaster.h"

namespace {

using engine::desktop::CastCorner;
using engine::desktop::CastPicture;
using engine::desktop::OpacityRaster;

constexpr int kSize = 16;

// The map's x and y are the world's x and y (0 to 1 across the map), its depth the world's z.
class Raster : public ::testing::Test {
protected:
    void SetUp() override { raster.Begin(kSize, glm::mat4(1.0f)); }

    // A rectangle from (x0, y0) to (x1, y1) at depth z; backwards winds it the other way round.
    void Rect(float x0, float y0, float x1, float y1, float z, float opacity,
              const CastPicture* picture, bool backwards = false) {
        CastCorner c[4] = {{{x0, y1, z}, {0, 0}, opacity},
                           {{x1, y1, z}, {1, 0}, opacity},
                           {{x1, y0, z}, {1, 1}, opacity},
                           {{x0, y0, z}, {0, 1}, opacity}};
        if (backwards) {
            std::swap(c[1], c[3]);
        }
        raster.Quad(c, picture);
    }

    int Through(int x, int y) const { return raster.texels()[(y * kSize + x) * 2]; }
    int Depth(int x, int y) const { return raster.texels()[(y * kSize + x) * 2 + 1]; }

    OpacityRaster raster;
    const CastPicture solid;
};

TEST_F(Raster, ASolidCasterCoversTheCentresInsideIt) {
    Rect(0.0f, 0.0f, 0.5f, 1.0f, 0.25f, 0.5f, &solid);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x < kSize / 2;
            EXPECT_EQ(Through(x, y), inside ? 127 : 255) << x << "," << y << ": half let through";
            EXPECT_EQ(Depth(x, y), inside ? 64 : 255) << x << "," << y << ": its depth";
        }
    }
}

TEST_F(Raster, EachTexelIsDrawnOnceWhateverTheWindingOrASharedEdge) {
    // The edge at x = 8.5 texels runs through a column of centres.
    const float edge = 8.5f / kSize;
    Rect(0.0f, 0.0f, edge, 1.0f, 0.5f, 0.5f, &solid);
    Rect(edge, 0.0f, 1.0f, 1.0f, 0.5f, 0.5f, &solid, /*backwards=*/true);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(Through(x, y), 127) << x << "," << y << ": drawn once, by one of the two";
}

TEST_F(Raster, CastersMultiplyWhatTheyLetThroughAndKeepTheNearestDepth) {
    Rect(0.0f, 0.0f, 1.0f, 1.0f, 0.75f, 0.5f, &solid);
    Rect(0.0f, 0.0f, 0.5f, 1.0f, 0.25f, 0.5f, &solid);
    EXPECT_EQ(Through(2, 2), 63) << "a quarter through both";
    EXPECT_EQ(Depth(2, 2), 64) << "the nearer depth";
    EXPECT_EQ(Through(12, 2), 127) << "half through one";
    EXPECT_EQ(Depth(12, 2), 191) << "its depth";
    Rect(0.0f, 0.0f, 1.0f, 1.0f, 0.1f, 0.0f, &solid);
    EXPECT_EQ(Depth(12, 2), 191) << "a clear caster leaves no depth";
}

TEST_F(Raster, ASoftDotIsRoundAndSoftAndAPictureCastsItsShape) {
    Rect(0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 1.0f, nullptr);
    EXPECT_EQ(Through(8, 8), 0) << "solid in the middle";
    EXPECT_EQ(Through(0, 0), 255) << "nothing in the corners";
    EXPECT_GT(Through(8, 14), 0) << "soft near the rim";
    EXPECT_LT(Through(8, 14), 255) << "soft near the rim";
    EXPECT_EQ(Through(8, 12), Through(12, 8)) << "round";
    EXPECT_EQ(Through(8, 12), Through(3, 8)) << "round (the middle lies between texels 7 and 8)";

    raster.Begin(kSize, glm::mat4(1.0f));
    CastPicture leftHalf;
    leftHalf.width = 2;
    leftHalf.height = 1;
    leftHalf.alpha = {255, 0};
    Rect(0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 1.0f, &leftHalf);
    EXPECT_EQ(Through(3, 8), 0) << "the picture's solid half";
    EXPECT_EQ(Through(12, 8), 255) << "its clear half";
}

TEST_F(Raster, OpacityFadesBetweenTheCorners) {
    const CastCorner c[4] = {{{0, 1, 0.5f}, {0, 0}, 1.0f},
                             {{1, 1, 0.5f}, {1, 0}, 0.0f},
                             {{1, 0, 0.5f}, {1, 1}, 0.0f},
                             {{0, 0, 0.5f}, {0, 1}, 1.0f}};
    raster.Quad(c, &solid);
    for (int x = 1; x < kSize; ++x)
        EXPECT_GT(Through(x, 5), Through(x - 1, 5)) << x << ": more let through towards the right";
}

TEST_F(Raster, OnlyTheRowsDrawnNowOrBeforeAreSentAgain) {
    EXPECT_EQ(raster.changedFirst(), 0) << "a new map is sent whole";
    EXPECT_EQ(raster.changedLast(), kSize);
    raster.Begin(kSize, glm::mat4(1.0f));
    Rect(0.0f, 2.0f / kSize, 1.0f, 6.0f / kSize, 0.5f, 1.0f, &solid);  // rows 2 to 5
    raster.Begin(kSize, glm::mat4(1.0f));
    Rect(0.0f, 10.0f / kSize, 1.0f, 13.0f / kSize, 0.5f, 1.0f, &solid);  // rows 10 to 12
    EXPECT_EQ(raster.changedFirst(), 2) << "last frame's rows, cleared";
    EXPECT_EQ(raster.changedLast(), 13) << "this frame's rows";
    EXPECT_EQ(Through(4, 3), 255) << "last frame's caster is gone";
    EXPECT_EQ(Through(4, 11), 0) << "this frame's is there";
}

TEST_F(Raster, ACasterReachingOutOfTheMapIsCutAtItsEdge) {
    Rect(-2.0f, -2.0f, 0.25f, 3.0f, 0.5f, 1.0f, &solid);
    EXPECT_EQ(Through(0, 0), 0);
    EXPECT_EQ(Through(3, 15), 0);
    EXPECT_EQ(Through(4, 8), 255);
}

}  // namespace
