/*
 * Places the children one after another with a running position along the main axis, and aligns
 * each one separately across it. The lengths are summed in a first pass, because the alignment
 * offset must be known before the first child is placed. On a controlled axis the size comes from
 * the inner rectangle, otherwise from the child's sizeDelta.
 */
#include "engine/ui/HorizontalOrVerticalLayout.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::uint64_t HorizontalOrVerticalLayout::SettingsHash() const {
    std::uint64_t h = HashMix(0, spacing);
    return HashMix(h, static_cast<std::uint64_t>(controlChildWidth) << 1 | controlChildHeight);
}

void HorizontalOrVerticalLayout::SetLayout() {
    const int main = _mainAxis;
    const int cross = 1 - main;
    const glm::vec2 own = OwnSize();
    const glm::vec2 inner{own.x - static_cast<float>(padding.horizontal()),
                          own.y - static_cast<float>(padding.vertical())};
    const std::size_t n = _children.size();
    if (n == 0) return;
    const float gaps = spacing * static_cast<float>(n - 1);
    // An inner length of 320 with spacing 10 and three children gives (320 - 20) / 3 = 100 each.
    const float shared = (inner[main] - gaps) / static_cast<float>(n);

    float total = gaps;
    for (const RectTransform* child : _children) {
        total += Controls(main) ? shared : child->sizeDelta[main];
    }
    float pos = StartOffset(main, total);
    for (RectTransform* child : _children) {
        const float along = Controls(main) ? shared : child->sizeDelta[main];
        const float across = Controls(cross) ? inner[cross] : child->sizeDelta[cross];
        PlaceChild(*child, main, pos, along);
        PlaceChild(*child, cross, StartOffset(cross, across), across);
        pos += along + spacing;
    }
}

}  // namespace engine
