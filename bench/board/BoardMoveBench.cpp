// Moves per second on the classic board: the real scene's cells (every slide and merge through
// the Number setter, its style look-up and redraw, the merge and appear triggers, the score and
// its stored best) beside a plain int[16] board running the same rule. Both play the same
// endless stream of directions with the same seeded draws and start a new game when one ends.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "app/scenes/ClassicScene.h"
#include "board/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/PlainMoveRule.h"

namespace {

using board::MoveDirection;

// A fixed stream of directions, weighted the way players lean on two of them.
std::array<MoveDirection, 256> Directions() {
    std::array<MoveDirection, 256> out{};
    std::uint32_t x = 12345;
    for (auto& d : out) {
        x = x * 1664525u + 1013904223u;
        const std::uint32_t r = (x >> 16) % 10;
        d = r < 4   ? MoveDirection::Left
            : r < 7 ? MoveDirection::Up
            : r < 9 ? MoveDirection::Right
                    : MoveDirection::Down;
    }
    return out;
}

void BM_TilesMove(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Random::Seed(9);
    engine::World world;
    engine::Input::Install(world);
    world.EmplaceService<engine::Preferences>();
    engine::Audio::Install(world);
    world.RegisterScene(app::kClassicScene, app::BuildClassicScene);
    world.LoadSceneNow(app::kClassicScene);
    world.Frame(1.0f / 60.0f);
    board::GameManager& gm = *board::GameManager::Instance;
    gm.Delay = 0.0f;  // the instant move: the work of a move without the frames between steps
    const auto directions = Directions();
    std::size_t i = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        gm.Move(directions[i++ & 255]);
        if (gm.State == board::GameState::GameOver) {
            state.PauseTiming();
            gm.StartNewGame();
            ++games;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    // Both boards play the same games: the same moves per game on average.
    state.counters["movesPerGame"] = static_cast<double>(state.iterations()) / (games + 1);
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_TilesMove);

testing_support::PlainDirection Plain(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return testing_support::PlainDirection::Left;
        case MoveDirection::Right:
            return testing_support::PlainDirection::Right;
        case MoveDirection::Up:
            return testing_support::PlainDirection::Up;
        case MoveDirection::Down:
            break;
    }
    return testing_support::PlainDirection::Down;
}

// The same rule on sixteen ints.
struct PlainBoard {
    std::array<int, 16> cells{};
    int score = 0;

    void Generate() {
        int empty[16], n = 0;
        for (int i = 0; i < 16; ++i)
            if (cells[static_cast<std::size_t>(i)] == 0) empty[n++] = i;
        if (n == 0) return;
        const int pick = engine::Random::Range(0, n);
        const int r = engine::Random::Range(0, 10);
        cells[static_cast<std::size_t>(empty[pick])] = r == 0 ? 4 : 2;
    }
    void NewGame() {
        cells = {};
        score = 0;
        Generate();
        Generate();
    }
    bool CanMove() const {
        for (int i = 0; i < 16; ++i) {
            const int v = cells[static_cast<std::size_t>(i)];
            if (v == 0) return true;
            if (i % 4 < 3 && v == cells[static_cast<std::size_t>(i + 1)]) return true;
            if (i < 12 && v == cells[static_cast<std::size_t>(i + 4)]) return true;
        }
        return false;
    }
    // True when the game is over after this move.
    bool Move(MoveDirection d) {
        const testing_support::PlainMove move = testing_support::PlainSlide(cells, Plain(d));
        score += move.points;
        if (!move.moved) return false;
        Generate();
        return !CanMove();
    }
};

void BM_PlainMove(benchmark::State& state) {
    engine::Random::Seed(9);
    PlainBoard b;
    b.NewGame();
    const auto directions = Directions();
    std::size_t i = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        const bool over = b.Move(directions[i++ & 255]);
        benchmark::DoNotOptimize(b.cells);
        if (over) {
            b.NewGame();
            ++games;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["movesPerGame"] = static_cast<double>(state.iterations()) / (games + 1);
}
BENCHMARK(BM_PlainMove);

}  // namespace
