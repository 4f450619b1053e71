/*
 * Gathers the children, has the subclass place them, and keeps a hash of the inputs so that an
 * unchanged layout is skipped. RebuildIfChanged() compares a fresh hash with the stored one, while
 * Rebuild() does the work unconditionally. Subclasses turn sizes into positions with StartOffset()
 * and PlaceChild().
 */
#include "engine/ui/LayoutGroup.h"

#include <bit>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The running hash is shifted into each step, so the order of the values matters as well as the
// values.
std::uint64_t HashMix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
// Hashes the exact bits, so even a tiny fractional change counts.
std::uint64_t HashMix(std::uint64_t h, float v) {
    return HashMix(h, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}

void LayoutGroup::OnEnable() {
    // Makes the next RebuildIfChanged() build even if the inputs hash as before.
    _built = false;
    UiSystem::Install(world()).Register(*this);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = world().FindService<UiSystem>()) ui->Unregister(*this);
}

glm::vec2 LayoutGroup::OwnSize() const {
    if (const auto* rt = gameObject().GetComponent<RectTransform>()) return rt->size();
    return glm::vec2(0.0f);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _children.clear();
    for (Transform* child : transform().children()) {
        SceneObject& obj = child->gameObject();
        if (!obj.activeSelf() || obj.IsDestroyed()) continue;
        if (auto* rt = obj.GetComponent<RectTransform>()) _children.push_back(rt);
    }
}

void LayoutGroup::Rebuild() {
    CalculateLayoutInputHorizontal();
    SetLayout();
    // Taken after placing, because SetLayout() may write the children's sizeDelta, which is itself
    // hashed; an earlier hash would then cause a needless second rebuild.
    _lastHash = InputsHash();
    _built = true;
}

bool LayoutGroup::RebuildIfChanged() {
    if (_built && InputsHash() == _lastHash) return false;
    Rebuild();
    return true;
}

std::uint64_t LayoutGroup::InputsHash() const {
    std::uint64_t h = SettingsHash();
    const glm::vec2 size = OwnSize();
    h = HashMix(h, size.x);
    h = HashMix(h, size.y);
    h = HashMix(h, static_cast<std::uint64_t>(padding.left) << 48 ^
                       static_cast<std::uint64_t>(padding.right) << 32 ^
                       static_cast<std::uint64_t>(padding.top) << 16 ^
                       static_cast<std::uint64_t>(padding.bottom));
    h = HashMix(h, static_cast<std::uint64_t>(childAlignment));
    for (const Transform* child : transform().children()) {
        const SceneObject& obj = child->gameObject();
        const auto* rt = obj.GetComponent<RectTransform>();
        // Which child stands at each place, not only how big it is: equal children reordered or
        // exchanged must be placed again.
        h = HashMix(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&obj)));
        h = HashMix(h, static_cast<std::uint64_t>(obj.activeSelf()) << 2 |
                           static_cast<std::uint64_t>(obj.IsDestroyed()) << 1 | (rt != nullptr));
        if (!rt) continue;
        h = HashMix(h, rt->sizeDelta.x);
        h = HashMix(h, rt->sizeDelta.y);
        h = HashMix(h, rt->pivot.x);
        h = HashMix(h, rt->pivot.y);
    }
    return h;
}

// Equal anchors make sizeDelta the full size on this axis. The stored position is the pivot's, and
// y grows upward while pos counts down from the top: pos 10, size 100 and pivot 0.5 give x = 60
// but y = -60.
void LayoutGroup::PlaceChild(RectTransform& child, int axis, float pos, float size) {
    child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.sizeDelta[axis] = size;
    glm::vec2 p = child.anchoredPosition();
    p[axis] = axis == 0 ? pos + size * child.pivot.x : -pos - size * (1.0f - child.pivot.y);
    child.SetAnchoredPosition(p);
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const glm::vec2 size = OwnSize();
    const float before = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float inner =
        size[axis] - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // With 300 inside the padding and a block of 200, a fraction of 0.5 starts the block 50 past
    // the padding. A block that is too long makes the difference negative, so at 0.5 it overhangs
    // both ends equally.
    return before + (inner - required) * AlignmentFraction(childAlignment, axis);
}

}  // namespace engine
