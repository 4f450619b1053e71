#pragma once
// GridLayout: children in cells of one size, row by row (or column by column) from a corner. The
// number of columns follows from the width, or is fixed, or follows from a fixed number of rows.
// A subclass may compute cellSize in CalculateLayoutInputHorizontal, after the base step has
// gathered the children; the placement then uses it.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayout : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    // Columns and rows the last layout used (for its children count).
    glm::ivec2 gridSize() const { return _gridSize; }

protected:
    std::uint64_t SettingsHash() const override;

private:
    glm::ivec2 _gridSize{0};
};

}  // namespace engine
