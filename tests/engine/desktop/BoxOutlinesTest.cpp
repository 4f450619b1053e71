// The bands outside the boxes' outlines, worked out on the CPU: the outline is the box's own (the
// hull of its bevelled mesh as projected, not of the sharp box), the triangles never reach over
// the box and cover every pixel centre within half a pixel outside it, and boxes whose outline the
// camera cannot see whole get none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/desktop/BoxOutlines.h"
#include "engine/desktop/RoundedBoxMesh.h"

namespace {

using engine::desktop::BoxOutlines;
using engine::desktop::OutlineVertex;

constexpr glm::ivec2 kPixels{320, 240};

struct View {
    glm::vec3 eye{0.0f, 4.0f, -10.0f};
    glm::mat4 viewProjection =
        glm::perspective(glm::radians(60.0f), 320.0f / 240.0f, 0.3f, 100.0f) *
        glm::lookAt(glm::vec3(0.0f, 4.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    float focal = 120.0f / std::tan(glm::radians(30.0f));  // half the height over tan(fov / 2)
    glm::vec2 Pixel(glm::vec3 p) const {
        const glm::vec4 c = viewProjection * glm::vec4(p, 1.0f);
        return (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(kPixels);
    }
};

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Signed distance of p outside the convex, counter-clockwise outline (negative inside).
float Outside(const std::vector<glm::vec2>& outline, glm::vec2 p) {
    float most = -std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const glm::vec2 d = glm::normalize(b - a);
        most = std::max(most, -Cross(d, p - a));
    }
    return most;
}

glm::vec2 PixelOf(const OutlineVertex& v) {
    return (glm::vec2(v.clip) / v.clip.w * 0.5f + 0.5f) * glm::vec2(kPixels);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    const bool anyNegative = d1 < 0 || d2 < 0 || d3<0, anyPositive = d1> 0 || d2 > 0 || d3 > 0;
    return !(anyNegative && anyPositive);
}

struct Pose {
    const char* what;
    glm::vec3 centre, size, euler;
    float share;
};

const Pose kPoses[] = {
    {"cubeStraight", {0, 1, 0}, glm::vec3(2.5f), {0, 0, 0}, 0.08f},
    {"cubeTurned", {1, 1, 2}, glm::vec3(2.5f), {20, 35, 10}, 0.08f},
    {"cubeRoundest", {-2, 0.5f, 1}, glm::vec3(2.0f), {0, 45, 0}, 0.5f},
    {"wall", {-4, 1.5f, 8}, {1, 3, 20}, {0, 0, 0}, 0.08f},
    {"sharp", {0, 0.5f, 3}, {3, 1, 2}, {0, 60, 0}, 0.0f},
};

class BoxOutlinePose : public ::testing::TestWithParam<Pose> {
protected:
    glm::mat4 Model() const {
        const Pose& p = GetParam();
        glm::mat4 m = glm::translate(glm::mat4(1.0f), p.centre);
        m = glm::rotate(m, glm::radians(p.euler.y), {0, 1, 0});
        m = glm::rotate(m, glm::radians(p.euler.x), {1, 0, 0});
        m = glm::rotate(m, glm::radians(p.euler.z), {0, 0, 1});
        return glm::scale(m, p.size);
    }
    View view;
    BoxOutlines outlines;
};

// The outline is convex, turns counter-clockwise, holds every point of the mesh as drawn and runs
// through those points only: it is the bevelled box's own outline.
TEST_P(BoxOutlinePose, TheOutlineIsTheHullOfTheBevelledMesh) {
    outlines.Begin(view.viewProjection, kPixels, view.eye, view.focal);
    ASSERT_TRUE(outlines.Add(Model(), GetParam().share, {1, 1, 1, 1}, 0.0f))
        << GetParam().what << ": a box in plain view gets a band";
    const std::vector<glm::vec2>& outline = outlines.lastOutline();
    ASSERT_GE(outline.size(), 4u) << "a box's outline has at least four corners";
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()],
                        c = outline[(i + 2) % outline.size()];
        EXPECT_GT(Cross(b - a, c - b), 0.0f) << GetParam().what << ": convex, counter-clockwise";
    }
    std::vector<glm::vec2> drawn;
    for (const auto& v : engine::desktop::MakeBevelledBoxMesh().vertices)
        drawn.push_back(view.Pixel(engine::desktop::RoundedBoxPoint(v, Model(), GetParam().share)));
    for (glm::vec2 p : drawn)
        EXPECT_LE(Outside(outline, p), 1e-3f) << GetParam().what << ": no mesh point sticks out";
    for (glm::vec2 corner : outline) {
        float nearest = std::numeric_limits<float>::max();
        for (glm::vec2 p : drawn)
            nearest = std::min(nearest, glm::length(p - corner));
        EXPECT_LT(nearest, 1e-3f) << GetParam().what << ": each corner is a point of the mesh";
    }
}

// Every triangle lies outside the outline (the box's own pixels are never blended over), and
// every point within half a pixel outside any edge is covered.
TEST_P(BoxOutlinePose, TheBandCoversHalfAPixelOutAndNothingInside) {
    outlines.Begin(view.viewProjection, kPixels, view.eye, view.focal);
    ASSERT_TRUE(outlines.Add(Model(), GetParam().share, {1, 1, 1, 1}, 0.0f)) << GetParam().what;
    const std::vector<glm::vec2>& outline = outlines.lastOutline();
    const std::vector<OutlineVertex>& v = outlines.vertices();
    ASSERT_EQ(v.size() % 3, 0u) << "whole triangles";
    ASSERT_FALSE(v.empty()) << GetParam().what;
    for (std::size_t t = 0; t < v.size(); t += 3) {
        const glm::vec2 c = (PixelOf(v[t]) + PixelOf(v[t + 1]) + PixelOf(v[t + 2])) / 3.0f;
        EXPECT_GT(Outside(outline, c), 0.0f)
            << GetParam().what << ": triangle " << t / 3 << " lies outside the box";
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        if (glm::length(b - a) < 0.25f) continue;
        const glm::vec2 d = glm::normalize(b - a), out(d.y, -d.x);
        for (float s = 0.0f; s <= 1.0f; s += 0.05f) {
            const glm::vec2 p = glm::mix(a, b, s) + out * 0.49f;
            bool covered = false;
            for (std::size_t t = 0; t < v.size() && !covered; t += 3)
                covered = InTriangle(p, PixelOf(v[t]), PixelOf(v[t + 1]), PixelOf(v[t + 2]));
            EXPECT_TRUE(covered) << GetParam().what << ": edge " << i << " at " << s
                                 << " is covered half a pixel out";
        }
    }
}

// Along each outline edge the band lies a little nearer the eye than the box there (by a few
// pixels' worth, so that the depth test keeps it where the box meets a surface just in front of
// it, and no more), ends included, however far the edge recedes; and it is lit as the box is.
TEST_P(BoxOutlinePose, TheBandIsJustNearerTheEyeAlongTheEdgeAndLitAsTheBox) {
    outlines.Begin(view.viewProjection, kPixels, view.eye, view.focal);
    const glm::vec4 colour(0.2f, 0.4f, 0.6f, 1.0f);
    ASSERT_TRUE(outlines.Add(Model(), GetParam().share, colour, 1.0f)) << GetParam().what;
    std::vector<glm::vec3> drawn;
    for (const auto& v : engine::desktop::MakeBevelledBoxMesh().vertices)
        drawn.push_back(engine::desktop::RoundedBoxPoint(v, Model(), GetParam().share));
    auto depth = [&](glm::vec3 p) {
        const glm::vec4 c = view.viewProjection * glm::vec4(p, 1.0f);
        return c.z / c.w;
    };
    const std::vector<OutlineVertex>& v = outlines.vertices();
    for (std::size_t t = 0; t < v.size(); t += 3) {
        // Depth is even across the screen over a flat triangle: its depth at the edge's ends.
        const glm::vec2 p0 = PixelOf(v[t]), p1 = PixelOf(v[t + 1]), p2 = PixelOf(v[t + 2]);
        const float z0 = v[t].clip.z / v[t].clip.w, z1 = v[t + 1].clip.z / v[t + 1].clip.w,
                    z2 = v[t + 2].clip.z / v[t + 2].clip.w;
        const float area = Cross(p1 - p0, p2 - p0);
        for (glm::vec2 end : {glm::vec2(v[t].segment), glm::vec2(v[t].segment.z, v[t].segment.w)}) {
            const float w1 = Cross(end - p0, p2 - p0) / area, w2 = Cross(p1 - p0, end - p0) / area;
            const float band = z0 + (z1 - z0) * w1 + (z2 - z0) * w2;
            // The mesh point drawn at that end of the edge.
            glm::vec3 own = drawn[0];
            for (const glm::vec3& p : drawn)
                if (glm::length(view.Pixel(p) - end) < glm::length(view.Pixel(own) - end)) own = p;
            const float far = glm::length(view.eye - own);
            const glm::vec3 toEye = (view.eye - own) / far;
            const float pixel = far / view.focal;  // about what a pixel spans there
            EXPECT_LT(band, depth(own)) << GetParam().what << ": nearer the eye than the box";
            EXPECT_GT(band, depth(own + toEye * (2.0f * BoxOutlines::kTowardEyePixels * pixel)))
                << GetParam().what << ": but only by a few pixels' worth";
        }
        for (std::size_t k = t; k < t + 3; ++k) {
            EXPECT_EQ(v[k].color, colour) << "the box's colour";
            EXPECT_EQ(v[k].finish, 1.0f) << "the box's finish";
            EXPECT_NEAR(glm::length(v[k].normal), 1.0f, 1e-4f) << "a unit normal";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, BoxOutlinePose, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.what); });

struct Unseen {
    const char* what;
    glm::vec3 centre, size;
};

// Behind the camera, through its near plane (the rasteriser cuts that outline), off the screen,
// and a box seen exactly edge on.
const Unseen kUnseen[] = {
    {"behind", {0, 4, -20}, glm::vec3(2.0f)},
    {"throughTheNearPlane", {0, 4, -10}, glm::vec3(2.0f)},
    {"offScreen", {60, 0, 0}, glm::vec3(2.0f)},
    {"edgeOn", {0, 4, 5}, {4.0f, 0.0f, 4.0f}},
};

class BoxOutlineUnseen : public ::testing::TestWithParam<Unseen> {};

TEST_P(BoxOutlineUnseen, GetsNoBand) {
    const View view;
    BoxOutlines outlines;
    outlines.Begin(view.viewProjection, kPixels, view.eye, view.focal);
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), GetParam().centre), GetParam().size);
    EXPECT_FALSE(outlines.Add(model, 0.08f, {1, 1, 1, 1}, 0.0f)) << GetParam().what;
    EXPECT_TRUE(outlines.vertices().empty()) << GetParam().what << ": nothing to draw";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxOutlineUnseen, ::testing::ValuesIn(kUnseen),
                         [](const auto& info) { return std::string(info.param.what); });

// A frame's bands are the boxes added since Begin; the next frame starts empty.
TEST(BoxOutlines, EachFrameStartsAfresh) {
    const View view;
    BoxOutlines outlines;
    outlines.Begin(view.viewProjection, kPixels, view.eye, view.focal);
    const glm::mat4 a = glm::translate(glm::mat4(1.0f), {-2, 1, 0});
    const glm::mat4 b = glm::translate(glm::mat4(1.0f), {2, 1, 0});
    ASSERT_TRUE(outlines.Add(a, 0.08f, {1, 1, 1, 1}, 0.0f)) << "first box";
    const std::size_t one = outlines.vertices().size();
    ASSERT_TRUE(outlines.Add(b, 0.08f, {1, 1, 1, 1}, 0.0f)) << "second box";
    EXPECT_GT(outlines.vertices().size(), one) << "the second box's band is added";
    outlines.Begin(view.viewProjection, kPixels, view.eye, view.focal);
    EXPECT_TRUE(outlines.vertices().empty()) << "a new frame holds nothing yet";
}

}  // namespace
