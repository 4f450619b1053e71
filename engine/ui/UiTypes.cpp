/*
 * Reads the anchor's number as row and column, three per row: 5 gives 1 on x and 0.5 on y.
 */
#include "engine/ui/UiTypes.h"

namespace engine {

float AlignmentFraction(TextAnchor anchor, int axis) {
    const int index = static_cast<int>(anchor);
    const int step = axis == 0 ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

}  // namespace engine
