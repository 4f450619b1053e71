// The start of a cube game from a saved board: the scene "Plozar" loaded in a headless world whose
// preferences hold a saved game of N cubes, then its first frames (the restored cubes' own start,
// the physics taking over). What a player with a large board, or a crafted save, waits for.
//   Start/Spread/N:    N cubes on a square grid three units apart around the box, load and two
//                      frames: the cost of restoring the cubes and of their own start.
//   Frames/Spread/N:   the same, and 120 frames (two seconds of game).
//   Frames/OneSpot/N:  N cubes saved at one spot, load and 120 frames: every pair touches.
// After timing, each checks what it measured: the restored cubes on the board once the scene is
// loaded (all of them, or the stage's cap when N is past it) and the one waiting cube.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/scenes/PlozarScene.h"
#include "cubegame/CubeItem.h"
#include "cubegame/SaveText.h"
#include "cubegame/Stage.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

namespace plozar_bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Layout { Spread, OneSpot };

std::string SavedBoard(int count, Layout layout) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::string cubes;
    for (int i = 0; i < count; ++i) {
        float x = 0.0f, z = 21.0f;
        if (layout == Layout::Spread) {
            x = 3.0f * static_cast<float>(i % side - side / 2);
            z = 21.0f + 3.0f * static_cast<float>(i / side - side / 2);
        }
        if (i > 0) cubes += ", ";
        // Kinds alternate along a row, so that neighbours do not merge.
        cubes += "{\"position\":\"" + cubegame::VectorText({x, 1.25f, z}) +
                 "\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", \"cubeIndex\":\"" +
                 std::to_string(4 + i % 2) + "\"}";
    }
    return "{\"score\":\"100\", \"cubesInfo\":[ " + cubes +
           " ], \"bgColor\":\"336699FF\", \"wallColor\":\"CC8844FF\"}";
}

struct Game {
    explicit Game(const std::string& saved) {
        engine::Random::Seed(5);
        engine::Input::Install(world).SetScreenSize({540, 960});
        world.EmplaceService<engine::Preferences>().SetString("Memento", saved);
        engine::Audio::Install(world);
        world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
    }
    engine::World world;
};

struct Board {
    int restored = 0;
    int waiting = 0;
};

Board Count(engine::World& world) {
    Board board;
    world.ForEachObjectOfType<cubegame::CubeItem>([&](cubegame::CubeItem& cube) {
        if (cube.IsDestroyed()) return;
        const engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
        (aim && aim->activeSelf() ? board.waiting : board.restored) += 1;
    });
    return board;
}

void Restore(benchmark::State& state, Layout layout, int frames) {
    engine::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    const int expected = std::min(count, static_cast<int>(cubegame::Stage::kMaxRestoredCubes));
    const std::string saved = SavedBoard(count, layout);
    std::unique_ptr<Game> last;
    Board loaded;
    for (auto _ : state) {
        state.PauseTiming();
        last.reset();
        auto game = std::make_unique<Game>(saved);
        state.ResumeTiming();
        game->world.LoadSceneNow(app::kPlozarScene);
        game->world.Frame(kFrame);  // the stage starts and restores the board
        state.PauseTiming();
        // Counted before the physics has run with the restored cubes: cubes saved at one spot
        // merge once it does.
        loaded = Count(game->world);
        state.ResumeTiming();
        for (int i = 1; i < frames; ++i)
            game->world.Frame(kFrame);
        state.PauseTiming();
        last = std::move(game);
        state.ResumeTiming();
    }
    if (loaded.restored != expected || loaded.waiting != 1) {
        state.SkipWithError(("restored " + std::to_string(loaded.restored) + " of " +
                             std::to_string(expected) + ", waiting " +
                             std::to_string(loaded.waiting))
                                .c_str());
        return;
    }
    if (Count(last->world).waiting != 1) {
        state.SkipWithError("no cube waits on the launch line after the frames");
        return;
    }
    state.counters["restored"] = loaded.restored;
}

void StartSpread(benchmark::State& state) {
    Restore(state, Layout::Spread, 2);
}
void FramesSpread(benchmark::State& state) {
    Restore(state, Layout::Spread, 120);
}
void FramesOneSpot(benchmark::State& state) {
    Restore(state, Layout::OneSpot, 120);
}

// Doubling N shows the shape: a linear start doubles its time, a quadratic one quadruples it.
BENCHMARK(StartSpread)
    ->Name("Start/Spread")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(FramesSpread)
    ->Name("Frames/Spread")
    ->Arg(400)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(FramesOneSpot)
    ->Name("Frames/OneSpot")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace plozar_bench
