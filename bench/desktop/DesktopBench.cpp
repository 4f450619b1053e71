// The desktop's costs under Xvfb and Mesa's software renderer: a frame of 60 cubes, 40 ribbons and
// a UI; laying out and shaping one label; opening the window up to its first frame. Without a
// display the window benchmarks report themselves skipped.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BusyUi.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/TextFitter.h"
#include "engine/desktop/TextRasterizer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using bench_support::HasDisplay;

std::unique_ptr<engine::desktop::DesktopBackend> OpenWindow() {
    engine::desktop::DesktopOptions options;
    options.vsync = false;  // measure the work, not the display's rate
    std::string error;
    return engine::desktop::DesktopBackend::Open(options, &error);
}

void BuildBusyScene(engine::World& world) {
    auto& cam = world.CreateObject("Camera");
    cam.transform().SetLocalPosition({0, 4, -12});
    cam.transform().SetLocalEulerAngles({15, 0, 0});
    cam.AddComponent<engine::Camera>();
    for (int i = 0; i < 60; ++i) {
        auto& cube = world.CreateObject("Cube");
        cube.transform().SetLocalPosition({(i % 10) - 4.5f, (i / 10) * 1.1f, 4.0f});
        cube.AddComponent<engine::MeshRenderer>().color = {0.2f + 0.01f * i, 0.5f, 0.8f, 1.0f};
    }
    for (int i = 0; i < 40; ++i) {
        auto& ribbon = world.CreateObject("Ribbon");
        ribbon.AddComponent<engine::TrailRenderer>().time = 0.5f;
    }
    bench_support::AddScorePanels(world);
}

void BM_WindowFrame60Cubes40RibbonsUi(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    auto backend = OpenWindow();
    if (!backend) {
        state.SkipWithError("no window");
        return;
    }
    engine::World world;
    engine::Input::Install(world);
    BuildBusyScene(world);
    auto ribbons = world.FindObjectsOfType<engine::TrailRenderer>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < ribbons.size(); ++i) {
            const float a = 0.1f * frame + static_cast<float>(i);
            ribbons[i]->transform().SetLocalPosition(
                {4.0f * std::cos(a), 2.0f + std::sin(a * 1.3f), 3.0f});
        }
        backend->PumpEvents(world);
        world.Frame(1.0f / 60.0f);
        backend->Present(world);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowFrame60Cubes40RibbonsUi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShapeOneLabel(benchmark::State& state) {
    engine::desktop::FontLibrary fonts(state.range(0) == 0 ? "en" : "ar");
    engine::desktop::TextRasterizer rasterizer(fonts);
    const char* text = state.range(0) == 0 ? "Best score: 12345" : "أفضل نتيجة: 12345";
    rasterizer.Render(text, 32);  // fonts opened and glyph caches warm
    for (auto _ : state)
        benchmark::DoNotOptimize(rasterizer.Render(text, 32));
}
BENCHMARK(BM_ShapeOneLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A score label counting up: every frame a new value to lay out in its box. Arg 0 fits at its own
// size (one measure), arg 1 has to shrink (best fit halves the sizes), arg 2 wraps Thai.
void BM_FitCountingLabel(benchmark::State& state) {
    const char* languages[] = {"en", "pt", "th"};
    const char* labels[] = {
        "Best Score : ", "Melhor pontuação : ", "ขณะนี้ไม่มีวิดีโอให้รับชม โปรดลองอีกครั้งภายหลัง "};
    const char* language = languages[state.range(0)];
    engine::desktop::FontLibrary fonts(language);
    engine::desktop::TextRasterizer rasterizer(fonts);
    engine::desktop::TextFitter fitter(rasterizer, language);
    engine::desktop::TextBox box;
    box.size = state.range(0) == 2 ? glm::ivec2{200, 120} : glm::ivec2{260, 50};
    box.pixelSize = 24;
    box.minPixelSize = 10;
    box.wrap = true;
    const std::string label = labels[state.range(0)];
    int score = 100000;
    fitter.Fit(label + "1", box);  // fonts opened
    for (auto _ : state) {
        const engine::desktop::TextBlock block = fitter.Fit(label + std::to_string(++score), box);
        benchmark::DoNotOptimize(rasterizer.Render(block.lines, block.pixelSize));
    }
}
BENCHMARK(BM_FitCountingLabel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        auto backend = OpenWindow();
        if (!backend) {
            state.SkipWithError("no window");
            return;
        }
        engine::World world;
        engine::Input::Install(world);
        BuildBusyScene(world);
        backend->PumpEvents(world);
        world.Frame(1.0f / 60.0f);
        backend->Present(world);
    }
}
BENCHMARK(BM_WindowStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
