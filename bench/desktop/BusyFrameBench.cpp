// The drawing work of the cube game's busiest frame under Xvfb and Mesa's software renderer: a box
// (floor and three walls), 60 numbered cubes, 40 moving ribbons, a merge burst and a UI of eight
// labelled panels, at the window's default 540 x 960. The frame is drawn straight through the
// renderer and finished (glFinish), so the figure is the work, not the display's pacing. The
// argument picks the look: 0 flat (no shadows, no smoothing, no background gradient: the cost of
// the frame without the new features), 1 the game's (shadows, smoothing chosen for the renderer:
// on a software one, the boxes' outlines blended in the scene's own pass), 2 shadows with
// multisampling, 3 shadows with the post pass, 4 shadows without smoothing; 5 is the game's look
// with every cube moving a little each frame, so that the shadow map is redrawn every frame (with
// the cubes at rest it is drawn once and kept); 6 is the game's look with the shadows of the
// effects (ribbons, burst) off, the boxes' still cast, to weigh what the effects' own shadow map
// costs; 7 is the game's look with the cubes' numbers drawn as lit quads of their own instead of
// printed by the cubes' pass. CPU time is the whole process's, the software renderer's threads
// included. BUSY_FRAME_SHOT=folder writes each look's frame after the warm-up there as
// busy_frame_N.png.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BusyUi.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using bench_support::HasDisplay;

engine::SceneObject& Block(engine::World& world, glm::vec3 centre, glm::vec3 size, glm::vec4 c) {
    auto& obj = world.CreateObject("Block");
    obj.transform().SetLocalPosition(centre);
    obj.transform().SetLocalScale(size);
    obj.AddComponent<engine::MeshRenderer>().color = c;
    return obj;
}

void BuildBusyBox(engine::World& world) {
    auto& cam = world.CreateObject("Camera");
    cam.transform().SetLocalPosition({0.0f, 20.0f, -11.0f});
    cam.transform().SetLocalEulerAngles({39.0f, 0.0f, 0.0f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.13f, 0.19f, 0.25f, 1.0f};
    camera.backgroundGradient = 0.6f;
    Block(world, {0.0f, -0.5f, 15.0f}, {14.0f, 1.0f, 45.0f}, {0.91f, 0.89f, 0.85f, 1.0f})
        .GetComponent<engine::MeshRenderer>()
        ->finish = engine::MeshFinish::Wood;
    Block(world, {-6.5f, 1.5f, 17.0f}, {1.0f, 3.0f, 41.0f}, {0.36f, 0.46f, 0.6f, 1.0f});
    Block(world, {6.5f, 1.5f, 17.0f}, {1.0f, 3.0f, 41.0f}, {0.36f, 0.46f, 0.6f, 1.0f});
    Block(world, {0.0f, 1.5f, 37.5f}, {14.0f, 3.0f, 1.0f}, {0.36f, 0.46f, 0.6f, 1.0f});
    // Cubes stand in two layers of a 4-wide grid over the far half of the box.
    for (int i = 0; i < 60; ++i) {
        const int layer = i / 32, inLayer = i % 32, row = inLayer / 4, col = inLayer % 4;
        auto& cube = Block(world, {-4.05f + 2.7f * col, 1.25f + 2.5f * layer, 14.0f + 2.8f * row},
                           glm::vec3(2.5f), {0.2f + 0.01f * i, 0.5f, 0.8f, 1.0f});
        const glm::vec3 offsets[6] = {{0, 0, -0.505f}, {0, 0, 0.505f}, {-0.505f, 0, 0},
                                      {0.505f, 0, 0},  {0, 0.505f, 0}, {0, -0.505f, 0}};
        const glm::vec3 turns[6] = {{0, 0, 0},   {0, 180, 0}, {0, 90, 0},
                                    {0, -90, 0}, {90, 0, 0},  {-90, 0, 0}};
        for (int f = 0; f < 6; ++f) {
            auto& face = world.CreateObject("Face", &cube.transform());
            face.transform().SetLocalPosition(offsets[f]);
            face.transform().SetLocalEulerAngles(turns[f]);
            auto& sprite = face.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = "Number/" + std::to_string(2 << (i % 11));
            sprite.size = {0.9f, 0.9f};
            sprite.lit = true;
        }
    }
    for (int i = 0; i < 40; ++i) {
        auto& ribbon = world.CreateObject("Ribbon");
        auto& trail = ribbon.AddComponent<engine::TrailRenderer>();
        trail.time = 0.5f;
        trail.width = 0.8f;
        trail.color = {1.0f, 1.0f, 1.0f, 0.45f};
    }
    auto& burst = world.CreateObject("Burst");
    burst.transform().SetLocalPosition({0.0f, 3.0f, 12.0f});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.burstCount = 44;
    particles.startLifetime = 1e6f;  // the burst stays for the whole run
    particles.startSpeed = 0.0f;
    bench_support::AddScorePanels(world);
}

void BM_BusyFrameDrawn(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    engine::desktop::DesktopOptions options;
    options.vsync = false;
    std::string error;
    auto backend = engine::desktop::DesktopBackend::Open(options, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::desktop::RenderSettings look;  // the game's: shadows, automatic smoothing
    switch (state.range(0)) {
        case 0:
            look.shadows = false;
            look.smoothing = engine::desktop::EdgeSmoothing::None;
            look.backgroundGradient = false;
            break;
        case 2:
            look.smoothing = engine::desktop::EdgeSmoothing::Multisample;
            break;
        case 3:
            look.smoothing = engine::desktop::EdgeSmoothing::PostProcess;
            break;
        case 4:
            look.smoothing = engine::desktop::EdgeSmoothing::None;
            break;
        case 6:
            look.effectShadows = false;
            break;
        case 7:
            look.facePrints = false;
            break;
        default:
            break;
    }
    const bool cubesMove = state.range(0) == 5;
    backend->renderer().SetSettings(look);
    engine::World world;
    engine::Input::Install(world);
    BuildBusyBox(world);
    world.Frame(1.0f / 60.0f);
    for (auto* p : world.FindObjectsOfType<engine::ParticleSystem>())
        p->Play();
    auto ribbons = world.FindObjectsOfType<engine::TrailRenderer>();
    auto boxes = world.FindObjectsOfType<engine::MeshRenderer>();
    const glm::ivec2 pixels = backend->drawableSize();
    int frame = 0;
    auto step = [&] {
        ++frame;
        for (std::size_t i = 0; i < ribbons.size(); ++i) {
            const float a = 0.1f * frame + static_cast<float>(i);
            ribbons[i]->transform().SetLocalPosition(
                {4.0f * std::cos(a), 2.0f + std::sin(a * 1.3f), 4.0f + 0.5f * i});
        }
        if (cubesMove) {
            for (std::size_t i = 4; i < boxes.size(); ++i) {
                glm::vec3 p = boxes[i]->transform().localPosition();
                p.y += 0.01f * std::sin(0.2f * frame + static_cast<float>(i));
                boxes[i]->transform().SetLocalPosition(p);
            }
        }
        backend->PumpEvents(world);
        world.Frame(1.0f / 60.0f);
        backend->renderer().Render(world, pixels);
        glFinish();
    };
    for (int i = 0; i < 30; ++i)
        step();  // trails full, text and sprites made
    // BUSY_FRAME_SHOT=folder keeps each look's frame after the warm-up (the same frame in every
    // run) as a picture, to compare looks by eye.
    if (const char* folder = std::getenv("BUSY_FRAME_SHOT"); folder && *folder) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (backend->renderer().ReadLastFrame(rgba, w, h))
            engine::desktop::WritePng(
                std::string(folder) + "/busy_frame_" + std::to_string(state.range(0)) + ".png",
                rgba, w, h);
    }
    for (auto _ : state)
        step();
    state.counters["width"] = pixels.x;
    state.counters["height"] = pixels.y;
    state.SetLabel(std::string("smoothing ") + ToString(backend->renderer().smoothing()) +
                   (look.shadows ? ", shadows" : ", no shadows") +
                   (look.shadows && !look.effectShadows ? " (boxes only)" : "") +
                   (look.facePrints ? "" : ", numbers as quads") +
                   (cubesMove ? ", cubes moving" : ""));
}
BENCHMARK(BM_BusyFrameDrawn)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
