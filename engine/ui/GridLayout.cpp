/*
 * Picks a column and row count from the constraint, trims it to the block the children fill,
 * aligns that block inside the padding and places each child by its index. The children must
 * already be gathered, which Rebuild() sees to before it calls SetLayout(). SettingsHash() covers
 * the fields that steer the placement, so that changing one leads to a new layout.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

std::uint64_t GridLayout::SettingsHash() const {
    std::uint64_t h = HashMix(HashMix(0, cellSize.x), cellSize.y);
    h = HashMix(HashMix(h, spacing.x), spacing.y);
    // Each enum has at most four values, so the 4-bit steps keep the three from overlapping.
    h = HashMix(h, static_cast<std::uint64_t>(startCorner) << 8 |
                       static_cast<std::uint64_t>(startAxis) << 4 |
                       static_cast<std::uint64_t>(constraint));
    return HashMix(h, static_cast<std::uint64_t>(constraintCount));
}

// Rounds up for a positive b: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
static int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

void GridLayout::SetLayout() {
    const int n = static_cast<int>(_children.size());
    if (n == 0) {
        _gridSize = {0, 0};
        return;
    }
    const glm::vec2 own = OwnSize();
    // At least 1, because the count is used as a divisor.
    const int count = std::max(constraintCount, 1);
    int columns = 1, rows = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = count;
            rows = CeilDiv(n, columns);
            break;
        case Constraint::FixedRowCount:
            rows = count;
            columns = CeilDiv(n, rows);
            break;
        case Constraint::Flexible: {
            // As many cells as fit inside the padding (a small slack absorbs rounding).
            const float w = own.x - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
            const float h = own.y - static_cast<float>(padding.vertical()) + spacing.y + 0.001f;
            // A line of k cells has k - 1 gaps, so w includes one extra spacing: 320 inside the
            // padding, cells of 100 and spacing 10 give 330 / 110 = 3. A step of zero or less
            // cannot be divided by, so the count becomes n.
            columns = cellSize.x + spacing.x > 0.0f
                          ? std::max(1, static_cast<int>(std::floor(w / (cellSize.x + spacing.x))))
                          : n;
            rows = cellSize.y + spacing.y > 0.0f
                       ? std::max(1, static_cast<int>(std::floor(h / (cellSize.y + spacing.y))))
                       : n;
            break;
        }
    }
    const bool rowFirst = startAxis == Axis::Horizontal;
    const int perLine = rowFirst ? columns : rows;
    int usedX, usedY;
    if (rowFirst) {
        // Two children in five columns use a 2x1 block, so alignment works on the occupied cells
        // and not on the empty ones.
        usedX = std::clamp(columns, 1, n);
        usedY = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        usedY = std::clamp(rows, 1, n);
        usedX = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    _gridSize = {usedX, usedY};

    const glm::vec2 required{
        static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x,
        static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y};
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = rowFirst ? i % perLine : i / perLine;
        int y = rowFirst ? i / perLine : i % perLine;
        // Mirrors the index within the used block: with three columns, 0 becomes 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        RectTransform& child = *_children[static_cast<std::size_t>(i)];
        PlaceChild(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x),
                   cellSize.x);
        PlaceChild(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y),
                   cellSize.y);
    }
}

}  // namespace engine
