/*
 * Tests fill the world through MakeCamera and MakeBox, then call Draw, which applies the settings,
 * steps the world, renders and copies the pixels into a Frame of its own. SetUp must have opened
 * the backend first, since Draw goes through it. Points from Screen index a Frame directly, as
 * both use the same size and origin.
 */
#pragma once
// The look tests' fixture: a window of kSize x kSize pixels (one pixel a point) with a world to
// build a scene in, frames drawn through the renderer and read back. Without a display the tests
// skip.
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

namespace look {

using namespace engine;
using engine::desktop::EdgeSmoothing;
using engine::desktop::RenderSettings;

constexpr int kSize = 256;

struct Frame {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    // Pixel at x, y counted from the bottom-left, as the screen points are.
    glm::ivec3 at(int x, int y) const {
        // Rows are stored top first, four bytes a pixel, so y is flipped: in a 256 x 256 frame,
        // pixel (2, 0) starts at byte (255 * 256 + 2) * 4 = 261128. Both x and y must lie inside
        // the frame.
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    glm::ivec3 at(glm::vec3 screen) const {
        // The cast drops the fraction, so 12.9 reads pixel 12; z is ignored.
        return at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

inline int Brightness(glm::ivec3 c) {
    // An unweighted sum, from 0 for black to 765 for white.
    return c.r + c.g + c.b;
}

class RendererLook : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as none. The skip returns from here, so backend stays null and
        // the test body does not run.
        if (!display || !*display)
            GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb";
        desktop::DesktopOptions options;
        options.size = {kSize, kSize};
        options.vsync = false;
        options.assetFolders = {PLOZAR_BUILD_ASSETS};
        std::string error;
        backend = desktop::DesktopBackend::Open(options, &error);
        ASSERT_TRUE(backend) << error;
        ASSERT_EQ(backend->drawableSize(), glm::ivec2(kSize)) << "one pixel a point";
        RenderScene::Install(world);
        UiSystem::Install(world);
    }

    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, glm::vec4 background) {
        SceneObject& obj = world.CreateObject("Camera");
        obj.transform().SetLocalPosition(position);
        obj.transform().SetLocalEulerAngles(euler);
        Camera& camera = obj.AddComponent<Camera>();
        camera.backgroundColor = background;
        return camera;
    }

    MeshRenderer& MakeBox(glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
        SceneObject& obj = world.CreateObject("Box");
        obj.transform().SetLocalPosition(centre);
        obj.transform().SetLocalScale(size);
        MeshRenderer& mesh = obj.AddComponent<MeshRenderer>();
        mesh.color = color;
        return mesh;
    }

    Frame Draw(const RenderSettings& settings) {
        backend->renderer().SetSettings(settings);
        // Two draws in one test are a sixtieth of a second apart, so anything compared between
        // them must not change in that time.
        world.Frame(1.0f / 60.0f);
        backend->renderer().Render(world, glm::ivec2(kSize));
        Frame f;
        // ASSERT_TRUE would need a void function; here a failed read is recorded and the test goes
        // on.
        EXPECT_TRUE(backend->renderer().ReadLastFrame(f.rgba, f.width, f.height));
        return f;
    }

    glm::vec3 Screen(const Camera& camera, glm::vec3 world) const {
        return camera.WorldToScreenPoint(world, glm::vec2(kSize));
    }

    // Declared before world, so it is destroyed after it.
    std::unique_ptr<desktop::DesktopBackend> backend;
    World world;
};

inline RenderSettings Flat() {
    RenderSettings s;
    s.shadows = false;
    s.smoothing = EdgeSmoothing::None;
    s.backgroundGradient = false;
    return s;
}

}  // namespace look
