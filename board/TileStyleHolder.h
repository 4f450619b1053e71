#pragma once
// TileStyleHolder: the scene's table of cell styles, looked up by number. The table is short (one
// entry per power of two) and read at every change of a cell, so a scan from the front serves;
// the first entry of a number wins.
#include <vector>

#include "board/TileStyle.h"
#include "engine/core/Component.h"

namespace board {

class TileStyleHolder : public engine::Component {
public:
    TileStyleHolder() = default;
    explicit TileStyleHolder(std::vector<TileStyle> styles) : TileStyles(std::move(styles)) {}

    std::vector<TileStyle> TileStyles;

    // Index of the first entry for that number, -1 when there is none.
    int GetIndexOfNumber(int number) const;
    // What the table editor does after any edit: every Name becomes the decimal text of its
    // Number, and a cell colour left fully transparent becomes opaque white.
    void OnValidate();
};

}  // namespace board
