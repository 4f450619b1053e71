#include "board/AutoGridLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace board {

void AutoGridLayout::CalculateLayoutInputHorizontal() {
    engine::GridLayout::CalculateLayoutInputHorizontal();
    // Every child counts, shown or not, so that hiding a cell does not resize the others.
    const int n = static_cast<int>(transform().children().size());
    int columns, rows;
    if (_isColumn) {
        columns = std::max(_column, 1);
        rows = (n + columns - 1) / columns;
    } else {
        rows = std::max(_row, 1);
        columns = (n + rows - 1) / rows;
    }
    const glm::vec2 own = OwnSize();
    // With no children the derived count is 0: that side of the cell keeps its size rather than
    // becoming a division by zero.
    if (columns > 0) {
        cellSize.x = (own.x - static_cast<float>(columns - 1) * spacing.x -
                      static_cast<float>(padding.left + padding.right)) /
                     static_cast<float>(columns);
    }
    if (rows > 0) {
        cellSize.y = (own.y - static_cast<float>(rows - 1) * spacing.y -
                      static_cast<float>(padding.top + padding.bottom)) /
                     static_cast<float>(rows);
    }
}

}  // namespace board
