#pragma once
// The scene "Classic", the 4 x 4 sliding board: the score and best-score boxes at the top, the menu
// and new-game buttons under them, the board frame with its sixteen cells laid out by the grid,
// and the won and game-over panels over everything. Canvas units of a 540 x 960 reference screen;
// cell (row 0, column 0) is the top-left one.
namespace engine {
class World;
}

namespace app {

inline constexpr const char* kClassicScene = "Classic";

namespace classic {
// Seconds each single step of a move waits: numbers visibly hop from cell to cell, and the
// longest slide (three steps) is over in a tenth of a second.
inline constexpr float kStepDelay = 0.03f;
inline constexpr float kBoardSize = 500.0f;
}  // namespace classic

void BuildClassicScene(engine::World& world);

}  // namespace app
