// Reading frames back from the window: a frame not yet shown is read where it was drawn, a shown
// one from the copy the backend keeps before the swap, in every way of smoothing the edges; a
// backend that keeps no copies says so instead of handing over whatever the swap left. Without a
// display these skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using engine::desktop::EdgeSmoothing;

constexpr int kSize = 128;

class FrameReadBack : public ::testing::Test {
protected:
    void Open(bool keepFrames) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb";
        desktop::DesktopOptions options;
        options.size = {kSize, kSize};
        options.vsync = false;
        options.keepFrames = keepFrames;
        std::string error;
        backend = desktop::DesktopBackend::Open(options, &error);
        ASSERT_TRUE(backend) << error;
        ASSERT_EQ(backend->drawableSize(), glm::ivec2(kSize)) << "one pixel a point";
        RenderScene::Install(world);
        UiSystem::Install(world);
        SceneObject& eye = world.CreateObject("Camera");
        eye.transform().SetLocalPosition({0.0f, 0.0f, -6.0f});
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.2f, 0.7f, 1.0f};
        SceneObject& box = world.CreateObject("Box");
        box.transform().SetLocalScale(glm::vec3(2.0f));
        box.AddComponent<MeshRenderer>().color = {0.9f, 0.2f, 0.1f, 1.0f};
    }

    void Use(EdgeSmoothing smoothing) {
        desktop::RenderSettings look;
        look.shadows = false;
        look.backgroundGradient = false;
        look.smoothing = smoothing;
        backend->renderer().SetSettings(look);
    }

    // Draws the frame without showing it.
    void Draw() {
        world.Frame(1.0f / 60.0f);
        backend->renderer().Render(world, glm::ivec2(kSize));
    }

    std::vector<std::uint8_t> Read() {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->renderer().ReadLastFrame(rgba, w, h)) << "a frame is there to read";
        EXPECT_EQ(w, kSize) << "the frame's width";
        EXPECT_EQ(h, kSize) << "the frame's height";
        return rgba;
    }

    // RGB at x, y from the top-left.
    static glm::ivec3 At(const std::vector<std::uint8_t>& rgba, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
        return {rgba.at(i), rgba.at(i + 1), rgba.at(i + 2)};
    }

    std::unique_ptr<desktop::DesktopBackend> backend;
    World world;
    Camera* camera = nullptr;
};

struct SmoothingCase {
    const char* name;
    EdgeSmoothing smoothing;
};

class FrameReadBackEachSmoothing : public FrameReadBack,
                                   public ::testing::WithParamInterface<SmoothingCase> {};

// The picture read after the swap is the one read before it, pixel for pixel: the box in the
// middle, the camera's colour in the corner.
TEST_P(FrameReadBackEachSmoothing, AShownFrameReadsAsItWasDrawn) {
    Open(true);
    if (HasFatalFailure() || IsSkipped()) return;
    Use(GetParam().smoothing);
    Draw();
    const std::vector<std::uint8_t> drawn = Read();
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kSize) * kSize * 4) << "a whole frame";
    const glm::ivec3 middle = At(drawn, kSize / 2, kSize / 2);
    EXPECT_GT(middle.r, middle.b + 60) << "the red box fills the middle";
    EXPECT_NEAR(At(drawn, 2, 2).b, 178, 3) << "the camera's blue fills the corner";

    backend->Present(world);  // the same world drawn again, copied, swapped
    EXPECT_EQ(Read(), drawn) << "the shown frame reads as the one drawn before it was shown";
}

INSTANTIATE_TEST_SUITE_P(
    Smoothing, FrameReadBackEachSmoothing,
    ::testing::Values(SmoothingCase{"None", EdgeSmoothing::None},
                      SmoothingCase{"PostProcess", EdgeSmoothing::PostProcess},
                      SmoothingCase{"Multisample", EdgeSmoothing::Multisample},
                      SmoothingCase{"Outlines", EdgeSmoothing::Outlines}),
    [](const ::testing::TestParamInfo<SmoothingCase>& info) { return info.param.name; });

// Each shown frame replaces the kept copy: the second frame's background is read, not the first's.
TEST_F(FrameReadBack, TheKeptCopyIsTheLastFrameShown) {
    Open(true);
    if (HasFatalFailure() || IsSkipped()) return;
    Use(EdgeSmoothing::PostProcess);
    world.Frame(1.0f / 60.0f);
    backend->Present(world);
    EXPECT_NEAR(At(Read(), 2, 2).b, 178, 3) << "the first frame's blue corner";
    camera->backgroundColor = {0.8f, 0.7f, 0.1f, 1.0f};
    world.Frame(1.0f / 60.0f);
    backend->Present(world);
    const glm::ivec3 corner = At(Read(), 2, 2);
    EXPECT_NEAR(corner.r, 204, 3) << "the second frame's yellow corner, not the first's blue";
    EXPECT_NEAR(corner.b, 26, 3) << "the second frame's yellow corner, not the first's blue";
}

// Without kept copies a shown frame cannot be read; one drawn and not shown still can.
TEST_F(FrameReadBack, WithoutKeptCopiesOnlyAnUnshownFrameReads) {
    Open(false);
    if (HasFatalFailure() || IsSkipped()) return;
    Use(EdgeSmoothing::None);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(backend->renderer().ReadLastFrame(rgba, w, h)) << "nothing drawn yet";
    world.Frame(1.0f / 60.0f);
    backend->Present(world);
    EXPECT_FALSE(backend->renderer().ReadLastFrame(rgba, w, h))
        << "the shown frame was not kept, and the swapped buffer is not taken for it";
    std::string error;
    EXPECT_FALSE(backend->SaveScreenshot(testing::TempDir() + "/not_kept.png", &error))
        << "a screenshot of a frame not kept fails";
    EXPECT_FALSE(error.empty()) << "and says why";
    Draw();
    EXPECT_GT(At(Read(), kSize / 2, kSize / 2).r, 150) << "a frame not yet shown reads";
}

}  // namespace
