/*
 * Serves cell styles by number and tidies the table after edits; alpha 0 is taken as a colour
 * never set, since it would draw nothing.
 */
#include "board/TileStyleHolder.h"

#include <string>

namespace board {

int TileStyleHolder::GetIndexOfNumber(int number) const {
    for (std::size_t i = 0; i < TileStyles.size(); ++i) {
        if (TileStyles[i].Number == number) return static_cast<int>(i);
    }
    return -1;
}

void TileStyleHolder::OnValidate() {
    for (TileStyle& style : TileStyles) {
        style.Name = std::to_string(style.Number);
        if (style.TileColor.a == 0) style.TileColor = {255, 255, 255, 255};
    }
}

}  // namespace board
