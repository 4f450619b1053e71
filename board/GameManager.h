#pragma once
// GameManager: the classic board's controller. It owns the 4 x 4 board of fixed cells, the move
// rule, the game state and the two end panels; the swipe reader drives it, the cells draw for it,
// the score tracker counts for it.
//
// Shaped around cells, not numbers: a cell never moves, numbers move from cell to cell, and a line
// moves by single steps (a slide by one cell or one merge) until it settles. The steps run all at
// once, or, with Delay > 0, as one routine per line that waits Delay after each step, beside a move
// routine that finishes the move when all four lines are done. Starting a new game or leaving the
// scene stops those routines first, so that no line of an old game writes into the new one.
//
// One per scene, reached through Instance, which is set at creation: the scene creates the
// controller before the cells' first redraw and before the swipe reader looks it up.
#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/GameState.h"
#include "board/MoveDirection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace board {

class ScoreTracker;
class Tile;
class TileStyleHolder;

class GameManager : public engine::Component {
public:
    static constexpr const char* kMenuScene = "Main";
    static constexpr int kSize = 4;
    static constexpr int kWinningNumber = 2048;
    // One row (index 0 the left cell) or one column (index 0 the top cell).
    using Line = std::array<engine::Ref<Tile>, kSize>;

    struct SceneData {
        float delay = 0.0f;
        engine::Ref<engine::Text> gameOverScoreText;
        engine::Ref<engine::SceneObject> gameOverPanel;
        engine::Ref<engine::SceneObject> gameWonPanel;
        engine::Ref<board::TileStyleHolder> tileStyleHolder;
        engine::Ref<board::ScoreTracker> scoreTracker;
    };

    explicit GameManager(SceneData data);

    GameState State = GameState::Playing;
    float Delay = 0.0f;  // seconds after each single step of an animated move; <= 0: instant

    // Clears the board and deals a new game of two numbers; runs by itself before the first frame.
    void StartNewGame();
    void Move(MoveDirection moveDirection);
    void ContinuePlayingUponWinning();
    void BackMain();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    bool _moveMade = false;
    std::array<bool, kSize> _lineMoveComplete{true, true, true, true};
    engine::Ref<engine::Text> GameOverScoreText;
    engine::Ref<engine::SceneObject> GameOverPanel;
    engine::Ref<engine::SceneObject> GameWonPanel;

public:
    static inline engine::Ref<GameManager> Instance;
    engine::Ref<board::TileStyleHolder> TileStyleHolder;
    engine::Ref<board::ScoreTracker> ScoreTracker;

private:
    std::array<std::array<engine::Ref<Tile>, kSize>, kSize> _allTiles;  // [row][column]
    std::vector<Line> _columns;
    std::vector<Line> _rows;
    // The empty cells, as indices row * 4 + column into _allTiles.
    std::vector<std::uint8_t> _emptyTiles;
    bool _has2048Reached = false;
    // All sixteen cells were found at the last new game; a board with holes takes no moves.
    bool _complete = false;

    Tile& At(std::uint8_t cell) const;
    void Generate();
    void UpdateEmptyTiles();
    void ResetMergedFlags();
    bool CanMove() const;
    bool MakeOneMoveDownIndex(const Line& lineOfTiles);
    bool MakeOneMoveUpIndex(const Line& lineOfTiles);
    // One step between neighbours, ahead being nearer the end the line moves to: the number
    // behind slides into an empty cell ahead, or two equal unmarked numbers merge ahead.
    bool StepToward(Tile& ahead, Tile& behind);
    void Merge(Tile& into, Tile& from);
    void Swap(Tile& i, Tile& j);
    void FinishMove();
    void YouWon();
    void GameOver();
    void StopMove();
    // The board's breaks for an interstitial: a new game, a win, a continue after a win, game over.
    void PlayInterstitial();
    void ShowPanel(const engine::Ref<engine::SceneObject>& panel, bool show);

    engine::Routine MoveCoroutine(MoveDirection moveDirection);
    engine::Routine MoveOneLineDownIndexCoroutine(Line line, int index);
    engine::Routine MoveOneLineUpIndexCoroutine(Line line, int index);
};

}  // namespace board
