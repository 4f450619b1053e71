#pragma once
// Small value types of the UI: rectangles, inner margins and the nine alignments.
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included; an empty or inverted rectangle contains nothing.
    bool Contains(glm::vec2 p) const {
        return size.x > 0.0f && size.y > 0.0f && p.x >= min.x && p.y >= min.y &&
               p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Inner margins of a layout, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along an axis (0: x from the left, 1: y from the top).
float AlignmentFraction(TextAnchor anchor, int axis);

}  // namespace engine
