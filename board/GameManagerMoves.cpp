// GameManager's moves: the single steps of a line, the instant move and the animated move with
// its routines.
#include "board/GameManager.h"
#include "board/ScoreTracker.h"
#include "board/Tile.h"
#include "engine/routine/RoutineWaits.h"
#include "engine/routine/Routines.h"

namespace board {

void GameManager::Move(MoveDirection moveDirection) {
    if (!_complete) return;
    // A wait in which no step has moved a number is lifted here; once a step has been made, the
    // move is refused until FinishMove.
    if (!_moveMade && State == GameState::WaitingForMoveToEnd) {
        State = GameState::Playing;
    } else if (State != GameState::Playing) {
        return;
    }
    // Marks left from the last move would stop those cells from merging in this one.
    ResetMergedFlags();
    if (Delay > 0.0f) {
        engine::StartRoutine(*this, MoveCoroutine(moveDirection));
        return;
    }
    const bool alongRows =
        moveDirection == MoveDirection::Left || moveDirection == MoveDirection::Right;
    const bool towardZero =
        moveDirection == MoveDirection::Left || moveDirection == MoveDirection::Up;
    for (const Line& line : alongRows ? _rows : _columns) {
        // Each call makes at most one step, so the line is scanned anew until nothing moves: 2 2 4
        // 0 goes 4 0 4 0, then 4 4 0 0, and stops there because the first two cells are marked.
        while (towardZero ? MakeOneMoveDownIndex(line) : MakeOneMoveUpIndex(line))
            _moveMade = true;
    }
    FinishMove();
}

void GameManager::FinishMove() {
    if (_moveMade) {
        // The steps have changed which cells are empty, so the list is rebuilt before Generate,
        // and CanMove judges the board last, as the next move will find it.
        UpdateEmptyTiles();
        Generate();
        if (!CanMove()) GameOver();
    }
    // A win during a merge, or the check just above, may have set GameOver, which must outlast the
    // move.
    if (State != GameState::GameOver) State = GameState::Playing;
    _moveMade = false;
}

bool GameManager::MakeOneMoveDownIndex(const Line& lineOfTiles) {
    // Scanning from the end the line moves to closes gaps there first, so a merged number never
    // slides off its marked cell.
    for (int i = 0; i < kSize - 1; ++i) {
        if (StepToward(*lineOfTiles[i], *lineOfTiles[i + 1])) return true;
    }
    return false;
}

bool GameManager::MakeOneMoveUpIndex(const Line& lineOfTiles) {
    for (int i = kSize - 1; i > 0; --i) {
        if (StepToward(*lineOfTiles[i], *lineOfTiles[i - 1])) return true;
    }
    return false;
}

bool GameManager::StepToward(Tile& ahead, Tile& behind) {
    if (ahead.Number() == 0 && behind.Number() != 0) {
        Swap(ahead, behind);
        return true;
    }
    if (ahead.Number() != 0 && ahead.Number() == behind.Number() && !ahead.MergedThisTurn &&
        !behind.MergedThisTurn) {
        Merge(ahead, behind);
        return true;
    }
    return false;
}

// The marks go on both cells: the one emptied by the merge takes no second merge this move either.
void GameManager::Merge(Tile& into, Tile& from) {
    into.Number(into.Number() * 2);
    from.Number(0);
    into.MergedThisTurn = true;
    from.MergedThisTurn = true;
    into.Play_MergedAnimation();
    if (auto* score = ScoreTracker.get()) score->Score(score->Score() + into.Number());
    // Only the merge that makes exactly 2048 wins; a later 4096 does not call YouWon again.
    if (into.Number() == kWinningNumber) YouWon();
}

// Three assignments through Number, so that both cells redraw and the emptied one hides.
void GameManager::Swap(Tile& i, Tile& j) {
    // With i = 0 and j = 8: i becomes 8, j becomes 0, i stays 8. Both must be different cells, or
    // the number would be wiped to 0.
    i.Number(i.Number() + j.Number());
    j.Number(i.Number() - j.Number());
    i.Number(i.Number() - j.Number());
}

engine::Routine GameManager::MoveCoroutine(MoveDirection moveDirection) {
    State = GameState::WaitingForMoveToEnd;
    const bool alongRows =
        moveDirection == MoveDirection::Left || moveDirection == MoveDirection::Right;
    const bool towardZero =
        moveDirection == MoveDirection::Left || moveDirection == MoveDirection::Up;
    for (int index = 0; index < kSize; ++index) {
        const Line& line = (alongRows ? _rows : _columns)[static_cast<std::size_t>(index)];
        engine::StartRoutine(*this, towardZero ? MoveOneLineDownIndexCoroutine(line, index)
                                               : MoveOneLineUpIndexCoroutine(line, index));
    }
    // The flags rest at true between moves, so this wait holds only for lines that have already
    // lowered theirs when it is first tested.
    while (!(_lineMoveComplete[0] && _lineMoveComplete[1] && _lineMoveComplete[2] &&
             _lineMoveComplete[3]))
        co_await engine::NextFrame();
    FinishMove();
}

// The line is taken by value, so the routine keeps its own copy across its waits.
engine::Routine GameManager::MoveOneLineDownIndexCoroutine(Line line, int index) {
    _lineMoveComplete[static_cast<std::size_t>(index)] = false;
    while (MakeOneMoveDownIndex(line)) {
        _moveMade = true;
        // The wait follows the last step too, so a moving line completes Delay after it; a blocked
        // line completes without waiting.
        co_await engine::WaitSeconds(Delay);
    }
    _lineMoveComplete[static_cast<std::size_t>(index)] = true;
}

engine::Routine GameManager::MoveOneLineUpIndexCoroutine(Line line, int index) {
    _lineMoveComplete[static_cast<std::size_t>(index)] = false;
    while (MakeOneMoveUpIndex(line)) {
        _moveMade = true;
        co_await engine::WaitSeconds(Delay);
    }
    _lineMoveComplete[static_cast<std::size_t>(index)] = true;
}

}  // namespace board
