#pragma once
// AutoGridLayout: a grid layout whose cells are sized to fill its rectangle. One count is fixed
// (columns, or rows) and the other follows from the number of children; the cell size is worked
// out after the grid's own input step, so the grid then places its children with it.
#include "engine/ui/GridLayout.h"

namespace board {

class AutoGridLayout : public engine::GridLayout {
public:
    AutoGridLayout() = default;
    // isColumn: the count of columns is fixed (column), else the count of rows (row).
    AutoGridLayout(bool isColumn, int column, int row)
        : _isColumn(isColumn), _column(column), _row(row) {}

    void CalculateLayoutInputHorizontal() override;

private:
    bool _isColumn = false;
    int _column = 1;
    int _row = 1;
};

}  // namespace board
