/*
 * Changes the settings of one pooled tween through its handle. Each call resolves index and
 * generation again and keeps no slot pointer afterwards, so an outdated handle has no effect. The
 * From overloads store a start value and set fromFixed, which marks it as given by the caller.
 */
#include "engine/tween/Tween.h"

#include "engine/core/MathUtil.h"
#include "engine/tween/Tweens.h"

namespace engine {

using tween_detail::TweenKind;

bool Tween::IsActive() const {
    return _owner && _owner->Resolve(_index, _generation);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr) slot->ease = ease;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr)
        slot->actions->id = std::move(id);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr)
        slot->actions->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetLoops(int count) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr)
        slot->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr)
        slot->snapping = snapping;
    return *this;
}

Tween& Tween::SetTarget(SceneObject& target) {
    auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    // False for an outdated handle as well, so the block below can use slot without another check.
    const bool valueTween =
        slot && (slot->kind == TweenKind::Float || slot->kind == TweenKind::Int ||
                 slot->kind == TweenKind::Color);
    if (valueTween) {
        slot->target = &target;
        slot->hasTarget = true;
    }
    return *this;
}

Tween& Tween::From(const glm::vec3& value) {
    auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    if (!slot) return *this;
    switch (slot->kind) {
        case TweenKind::Rotation:
        case TweenKind::RotateBy: {
            // Degrees are converted at once, because the slot keeps rotations as quaternions in x,
            // y, z, w order.
            const glm::quat q = EulerToQuat(value);
            slot->from = glm::vec4(q.x, q.y, q.z, q.w);
            break;
        }
        case TweenKind::Color:
            // Only the three colour channels are replaced; the fourth component keeps what the
            // slot holds.
            slot->from = glm::vec4(value, slot->from.w);
            break;
        default:
            slot->from = glm::vec4(value, 0.0f);
            // Number tweens use the separate double, so x is stored there too.
            slot->fromValue = value.x;
            break;
    }
    slot->fromFixed = true;
    return *this;
}

Tween& Tween::From(float value) {
    auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    if (!slot) return *this;
    // Fills all four components and the double without looking at the kind: From(5) gives (5, 5,
    // 5, 5) and 5.
    slot->from = glm::vec4(value);
    slot->fromValue = value;
    slot->fromFixed = true;
    return *this;
}

Tween& Tween::From(const glm::vec4& color) {
    auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    if (!slot) return *this;
    slot->from = color;
    slot->fromValue = color.x;
    slot->fromFixed = true;
    return *this;
}

void Tween::Kill() {
    if (_owner) _owner->KillHandle(_index, _generation);
}

float Tween::duration() const {
    const auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    // The length of one play, not multiplied by loops.
    return slot ? slot->duration : 0.0f;
}

}  // namespace engine
