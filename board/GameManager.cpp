/*
 * Sets up and referees a 4 x 4 board of number tiles: it gathers the scene's tiles into a grid,
 * deals new numbers into empty cells, tells whether a move is left, and switches state and panels
 * at a win, a loss or a restart. Start leads to StartNewGame, which fills _allTiles first, since
 * the columns, the rows and the list of empty cells all derive from it. Generate draws from that
 * list, so the list must be current when it runs.
 */
#include "board/GameManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "board/ScoreTracker.h"
#include "board/Tile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdsManager.h"
#include "utilities/scene/SceneObjectExtensions.h"

namespace board {

GameManager::GameManager(SceneData data)
    : Delay(data.delay),
      GameOverScoreText(std::move(data.gameOverScoreText)),
      GameOverPanel(std::move(data.gameOverPanel)),
      GameWonPanel(std::move(data.gameWonPanel)),
      TileStyleHolder(std::move(data.tileStyleHolder)),
      ScoreTracker(std::move(data.scoreTracker)) {
    _columns.reserve(kSize);
    _rows.reserve(kSize);
    _emptyTiles.reserve(kSize * kSize);
}

void GameManager::Awake() {
    Instance = engine::Ref<GameManager>(*this);
}

void GameManager::OnDestroy() {
    // Cleared only while it still names this object, so a manager destroyed after another has
    // taken over in Awake does not wipe the newer one's reference.
    if (Instance.get() == this) Instance.reset();
}

void GameManager::Start() {
    StartNewGame();
}

void GameManager::Update() {
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input || !input->GetKeyDown(engine::Key::G)) return;
    // While an animated move runs the empty list still names the cells that were empty before
    // it; read it again so that the extra number never lands on a number.
    UpdateEmptyTiles();
    Generate();
}

// Undoes row * kSize + column: cell 6 is row 1, column 2. The cell must be in 0 to 15 and hold a
// tile, as nothing is checked here.
Tile& GameManager::At(std::uint8_t cell) const {
    return *_allTiles[cell / kSize][cell % kSize];
}

void GameManager::StartNewGame() {
    // Comes first, so that no routine of an earlier move goes on changing the board being reset.
    StopMove();
    _has2048Reached = false;
    State = GameState::Playing;
    ShowPanel(GameOverPanel, false);
    ShowPanel(GameWonPanel, false);

    // Must be emptied before the scan below, which takes a filled place for a duplicate.
    _allTiles = {};
    _columns.clear();
    _rows.clear();
    _emptyTiles.clear();
    if (auto* score = ScoreTracker.get()) score->Score(0);

    int misplaced = 0;
    world().ForEachObjectOfType<Tile>([&](Tile& tile) {
        tile.Number(0);
        const int row = tile.IndexForRow, column = tile.IndexForColumn;
        // The range tests come before the lookup and guard its indices. The first tile to claim a
        // place keeps it; later ones count as misplaced.
        if (row < 0 || row >= kSize || column < 0 || column >= kSize || _allTiles[row][column]) {
            ++misplaced;
            return;
        }
        _allTiles[row][column] = engine::Ref<Tile>(tile);
        _emptyTiles.push_back(static_cast<std::uint8_t>(row * kSize + column));
    });
    // Both tests are needed: 15 well-placed tiles leave misplaced at 0, while a 17th tile leaves
    // the list at 16.
    _complete = misplaced == 0 && _emptyTiles.size() == kSize * kSize;
    if (!_complete) {
        // A fault of the scene, not of play: nothing is dealt and no move is taken.
        engine::Log::Error("The board has " + std::to_string(_emptyTiles.size()) +
                           " of its 16 cells and " + std::to_string(misplaced) +
                           (misplaced == 1 ? " cell" : " cells") +
                           " off the grid or on a taken place; it takes no moves");
        return;
    }
    // Columns run top to bottom and rows left to right, and both refer to the same tiles, so a
    // change through one view shows in the other.
    for (int c = 0; c < kSize; ++c)
        _columns.push_back({_allTiles[0][c], _allTiles[1][c], _allTiles[2][c], _allTiles[3][c]});
    for (int r = 0; r < kSize; ++r)
        _rows.push_back(_allTiles[r]);

    Generate();
    Generate();
    PlayInterstitial();
}

// Fills one random empty cell, with a 4 when r is 0 and a 2 otherwise; on a full board it does
// nothing. The cell then leaves the list, so a second call in a row cannot pick it again.
void GameManager::Generate() {
    if (_emptyTiles.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(_emptyTiles.size()));
    const int r = engine::Random::Range(0, 10);
    Tile& tile = At(_emptyTiles[static_cast<std::size_t>(pick)]);
    tile.Number(r == 0 ? 4 : 2);
    tile.Play_AppearAnimation();
    _emptyTiles.erase(_emptyTiles.begin() + pick);
}

void GameManager::UpdateEmptyTiles() {
    _emptyTiles.clear();
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const Tile* tile = _allTiles[r][c].get();
            if (tile && tile->Number() == 0)
                _emptyTiles.push_back(static_cast<std::uint8_t>(r * kSize + c));
        }
    }
}

void GameManager::ResetMergedFlags() {
    for (auto& row : _allTiles) {
        for (auto& tile : row)
            if (Tile* t = tile.get()) t->MergedThisTurn = false;
    }
}

// Trusts _emptyTiles, so that must be up to date. On a full board a move is left only if two
// neighbours are equal; looking just down and right meets each pair once, 12 in columns and 12 in
// rows.
bool GameManager::CanMove() const {
    if (!_emptyTiles.empty()) return true;
    const auto number = [this](int r, int c) {
        const Tile* tile = _allTiles[r][c].get();
        return tile ? tile->Number() : 0;
    };
    for (int c = 0; c < kSize; ++c) {
        for (int r = 0; r < kSize - 1; ++r)
            if (number(r, c) == number(r + 1, c)) return true;
    }
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize - 1; ++c)
            if (number(r, c) == number(r, c + 1)) return true;
    }
    return false;
}

// Takes effect once per game: after the player continues, later calls return at once until
// StartNewGame clears the flag. A win shares the GameOver state with a loss, and
// ContinuePlayingUponWinning leads out of it.
void GameManager::YouWon() {
    if (_has2048Reached) return;
    ShowPanel(GameWonPanel, true);
    State = GameState::GameOver;
    _has2048Reached = true;
    PlayInterstitial();
}

void GameManager::GameOver() {
    const int score = ScoreTracker ? ScoreTracker->Score() : 0;
    if (auto* text = GameOverScoreText.get()) text->text = std::to_string(score);
    ShowPanel(GameOverPanel, true);
    State = GameState::GameOver;
    PlayInterstitial();
}

void GameManager::ContinuePlayingUponWinning() {
    ShowPanel(GameWonPanel, false);
    // A win can come at a step of an animated move whose other lines still slide: until that move
    // has finished, swipes wait as they do during any animated move. A second move started over
    // it would step the same lines the other way, for ever.
    State = _moveMade ? GameState::WaitingForMoveToEnd : GameState::Playing;
    PlayInterstitial();
}

void GameManager::BackMain() {
    StopMove();
    world().LoadScene(kMenuScene);
}

// Stopped routines cannot do their own closing bookkeeping, so all four lines are marked complete
// and the move as not made. A stale _moveMade would have ContinuePlayingUponWinning wait for a
// move that no longer runs.
void GameManager::StopMove() {
    engine::StopAllRoutines(*this);
    _lineMoveComplete = {true, true, true, true};
    _moveMade = false;
}

void GameManager::PlayInterstitial() {
    platform::AdsManager::PlayInterstitial();
}

// A panel that is unset or already gone is passed over, so callers need not check.
void GameManager::ShowPanel(const engine::Ref<engine::SceneObject>& panel, bool show) {
    engine::SceneObject* p = panel.get();
    if (!p) return;
    if (show) {
        Tavrin::Utilities::SceneObjectExtensions::Show(*p);
    } else {
        Tavrin::Utilities::SceneObjectExtensions::Hide(*p);
    }
}

void GameManager::Describe(nlohmann::ordered_json& state) const {
    state["state"] = GameStateName(State);
    state["has2048Reached"] = _has2048Reached;
}

}  // namespace board
