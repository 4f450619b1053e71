// Numbers printed on the faces of boxes: which sprite poses count as lying on a face, and, read
// back from real frames, that a printed face looks as the same sprite drawn as a quad of its own
// over the face does, for every face and for each way a box can fall back to quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/desktop/FacePrints.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/desktop/RendererLookFixture.h"

namespace {

using namespace look;
using engine::desktop::FittedHalfSize;
using engine::desktop::PrintFaceOf;

// The six faces as the cube game's template lays its numbers: just outside each side.
struct FacePose {
    glm::vec3 offset;
    glm::vec3 euler;
};
constexpr float kOut = 0.505f;
const FacePose kFaces[6] = {
    {{0, 0, -kOut}, {0, 0, 0}},  {{0, 0, kOut}, {0, 180, 0}}, {{-kOut, 0, 0}, {0, 90, 0}},
    {{kOut, 0, 0}, {0, -90, 0}}, {{0, kOut, 0}, {90, 0, 0}},  {{0, -kOut, 0}, {-90, 0, 0}},
};

int FaceOf(glm::vec3 offset, glm::vec3 euler, glm::vec3 scale = glm::vec3(1.0f)) {
    return PrintFaceOf(offset, engine::EulerToQuat(euler), scale);
}

TEST(FacePrintPose, EachFaceOfTheCubeTemplateIsFound) {
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(FaceOf(kFaces[f].offset, kFaces[f].euler), f) << "face " << f;
    EXPECT_EQ(FaceOf({0, 0, -0.5f}, {0, 0, 0}), 0) << "lying on the face itself counts";
}

TEST(FacePrintPose, OnlyAnExactPoseCounts) {
    struct Case {
        const char* what;
        glm::vec3 offset, euler, scale;
    };
    const Case cases[] = {
        {"off centre along the face", {0.1f, 0, -kOut}, {0, 0, 0}, {1, 1, 1}},
        {"standing off the face", {0, 0, -0.6f}, {0, 0, 0}, {1, 1, 1}},
        {"sunk into the box", {0, 0, -0.3f}, {0, 0, 0}, {1, 1, 1}},
        {"turned a quarter on the face", {0, 0, -kOut}, {0, 0, 90}, {1, 1, 1}},
        {"turned two degrees", {0, 0, -kOut}, {0, 2, 0}, {1, 1, 1}},
        {"another face's turn", {0, 0, -kOut}, {0, 90, 0}, {1, 1, 1}},
        {"scaled", {0, 0, -kOut}, {0, 0, 0}, {1.2f, 1.2f, 1}},
        {"at the centre", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaceOf(c.offset, c.euler, c.scale), -1) << c.what;
}

TEST(FacePrintPose, APictureKeepsItsShapeInsideTheSpriteSize) {
    struct Case {
        glm::vec2 size;
        int w, h;
        glm::vec2 half;
    };
    const Case cases[] = {
        {{0.9f, 0.9f}, 200, 100, {0.45f, 0.225f}},  // wide: fills across
        {{0.9f, 0.9f}, 50, 100, {0.225f, 0.45f}},   // tall: fills up
        {{2.0f, 1.0f}, 100, 100, {0.5f, 0.5f}},     // square in a wide size
        {{0.9f, 0.9f}, 1, 1, {0.45f, 0.45f}},       // no picture: the size as it is
    };
    for (const Case& c : cases) {
        const glm::vec2 half = FittedHalfSize(c.size, c.w, c.h);
        EXPECT_NEAR(half.x, c.half.x, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(half.y, c.half.y, 1e-5f) << c.w << "x" << c.h;
    }
}

// Blocks of 4 x 4 pixels whose mean colour differs by more than a few steps between two frames:
// a stroke that falls a pixel aside moves a block's mean a little, one drawn elsewhere or turned
// moves it a lot.
int Differing(const Frame& a, const Frame& b) {
    constexpr int kBlock = 4, kLevels = 24;
    int n = 0;
    for (int by = 0; by + kBlock <= a.height; by += kBlock) {
        for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
            glm::ivec3 sum(0);
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x)
                    sum += a.at(x, y) - b.at(x, y);
            const glm::ivec3 mean = glm::abs(sum) / (kBlock * kBlock);
            n += std::max({mean.r, mean.g, mean.b}) > kLevels;
        }
    }
    return n;
}

class FacePrints : public RendererLook {
protected:
    // A cube seen from above, in front and to the left, so that three faces show, lit by the
    // light that the game's shadows use.
    void MakeStage() {
        camera = &MakeCamera({-1.25f, 1.5f, -1.8f}, {35.0f, 35.0f, 0.0f}, {0.1f, 0.1f, 0.1f, 1});
        MakeBox({0.0f, -0.6f, 0.0f}, {12.0f, 0.2f, 12.0f}, {0.6f, 0.6f, 0.6f, 1.0f});
    }

    // A cube of that colour with the numbered sprites of the given faces.
    MeshRenderer& MakeCube(glm::vec3 at, const std::string& sprite, glm::vec4 color,
                           std::initializer_list<int> faces = {0, 1, 2, 3, 4, 5}) {
        MeshRenderer& cube = MakeBox(at, glm::vec3(1.0f), color);
        cube.roundness = 0.12f;
        for (int f : faces) {
            SceneObject& face = world.CreateObject("Face", &cube.transform());
            face.transform().SetLocalPosition(kFaces[f].offset);
            face.transform().SetLocalEulerAngles(kFaces[f].euler);
            SpriteRenderer& s = face.AddComponent<SpriteRenderer>();
            s.sprite = sprite;
            s.size = {0.9f, 0.9f};
            s.lit = true;
            sprites.push_back(&s);
        }
        return cube;
    }

    static RenderSettings Look(bool prints) {
        RenderSettings s;  // shadows on, as the game draws
        s.smoothing = EdgeSmoothing::None;
        s.backgroundGradient = false;
        s.facePrints = prints;
        return s;
    }

    // The same scene printed and drawn as quads, with the printed faces of the first; and how
    // many pixels the numbers change (against the scene without them). A printed number sits on
    // its face where the quad stands a hundredth of the side off it, so their strokes' edges
    // may fall a pixel apart; a number printed in the wrong place, turned or mirrored differs
    // over most of its strokes.
    struct Pair {
        Frame printed, quads;
        int printedFaces = 0;
        int numberPixels = 0;  // in blocks, as Differing counts them
        int apart = 0;         // blocks that differ between printed and quads
    };
    Pair DrawBoth() {
        Pair p;
        p.quads = Draw(Look(false));
        EXPECT_EQ(backend->renderer().stats().printedFaces, 0) << "quads only with prints off";
        p.printed = Draw(Look(true));
        p.printedFaces = backend->renderer().stats().printedFaces;
        std::vector<SpriteRenderer*> shown;
        for (SpriteRenderer* s : sprites)
            if (s->enabled()) shown.push_back(s);
        for (SpriteRenderer* s : shown)
            s->SetEnabled(false);
        const Frame bare = Draw(Look(true));
        for (SpriteRenderer* s : shown)
            s->SetEnabled(true);
        p.numberPixels = Differing(p.quads, bare);
        p.apart = Differing(p.printed, p.quads);
        return p;
    }

    Camera* camera = nullptr;
    std::vector<SpriteRenderer*> sprites;
};

// Printed, a cube's numbers look as the quads over its faces do on each face the camera sees,
// and the numbers are there at all (the frame differs from the bare cube where they are).
TEST_F(FacePrints, APrintedCubeLooksAsItsQuadsDo) {
    MakeStage();
    MakeCube({0.0f, 0.0f, 0.0f}, "Number/2", {0.9f, 0.35f, 0.3f, 1.0f});
    const Pair p = DrawBoth();
    EXPECT_EQ(p.printedFaces, 6) << "every face of the cube is printed";
    EXPECT_GT(p.numberPixels, 60) << "the numbers show large";
    EXPECT_LE(p.apart, p.numberPixels / 3) << "printed and quads look the same";
}

// Where a box cannot print its sprites they stay quads, and the frame looks the same as with
// printing off; where it can print some of its faces it prints just those.
TEST_F(FacePrints, WhatCannotBePrintedStaysAQuad) {
    struct Case {
        const char* what;
        int printed;
        void (*change)(std::vector<SpriteRenderer*>& faces, MeshRenderer& cube);
    };
    const Case cases[] = {
        {"two pictures on one cube", 0,
         [](std::vector<SpriteRenderer*>& faces, MeshRenderer&) { faces[4]->sprite = "Number/4"; }},
        {"a number turned on its face", 5,
         [](std::vector<SpriteRenderer*>& faces, MeshRenderer&) {
             faces[0]->transform().SetLocalEulerAngles({0, 0, 90});
         }},
        {"a translucent cube", 0,
         [](std::vector<SpriteRenderer*>&, MeshRenderer& c) { c.color.a = 0.6f; }},
        {"a wooden cube", 0,
         [](std::vector<SpriteRenderer*>&, MeshRenderer& c) { c.finish = MeshFinish::Wood; }},
        {"a number switched off", 5,
         [](std::vector<SpriteRenderer*>& faces, MeshRenderer&) { faces[4]->SetEnabled(false); }},
        {"a tinted number", 6,
         [](std::vector<SpriteRenderer*>& faces, MeshRenderer&) {
             for (SpriteRenderer* s : faces)
                 s->color = {1.0f, 0.9f, 0.2f, 0.8f};
         }},
    };
    MakeStage();
    for (const Case& c : cases) {
        sprites.clear();
        MeshRenderer& cube = MakeCube({0.0f, 0.0f, 0.0f}, "Number/2", {0.3f, 0.6f, 0.9f, 1.0f});
        c.change(sprites, cube);
        const Pair p = DrawBoth();
        EXPECT_EQ(p.printedFaces, c.printed) << c.what;
        EXPECT_LE(p.apart, p.numberPixels / 3) << c.what << ": the same look";
        world.Destroy(cube.gameObject());
        world.Frame(1.0f / 60.0f);
    }
}

// A cube whose number changes prints the new one; many numbers on many cubes (more than the
// atlas first holds) each print their own.
TEST_F(FacePrints, EachCubePrintsItsOwnNumberAsItChanges) {
    MakeStage();
    camera->transform().SetLocalPosition({-1.5f, 7.0f, -1.0f});
    camera->transform().SetLocalEulerAngles({85.0f, 0.0f, 0.0f});
    for (int i = 0; i < 20; ++i)
        MakeCube({-4.5f + 1.5f * (i % 5), 0.0f, -1.5f + 1.5f * (i / 5)},
                 "Number/" + std::to_string(2 << i), {0.3f + 0.03f * i, 0.5f, 0.7f, 1.0f}, {0, 4});
    Pair p = DrawBoth();
    EXPECT_EQ(p.printedFaces, 40) << "two faces of twenty cubes";
    EXPECT_GT(p.numberPixels, 100) << "the tops' numbers show";
    EXPECT_LE(p.apart, p.numberPixels / 3) << "twenty numbers, each its own";
    for (SpriteRenderer* s : sprites)
        s->sprite = "Number/8";
    p = DrawBoth();
    EXPECT_EQ(p.printedFaces, 40);
    EXPECT_LE(p.apart, p.numberPixels / 3) << "the new number on every cube";
}

}  // namespace
