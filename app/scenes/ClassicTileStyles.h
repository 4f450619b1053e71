#pragma once
// The classic board's style table: a face and a number colour for 2 and every doubling up to
// 131072, the largest number a 4 x 4 board can hold.
#include <vector>

#include "board/TileStyle.h"

namespace app {

std::vector<board::TileStyle> MakeClassicTileStyles();

}  // namespace app
