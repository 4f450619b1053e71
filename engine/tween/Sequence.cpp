/*
 * Builds a timeline in a pooled slot through a handle. Calls resolve index and generation first,
 * so an empty or outdated handle changes nothing. Tweens go to the pool's AddStep, while waits and
 * callbacks are written here, each starting at the current length.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace engine {

using tween_detail::StepKind;

bool Sequence::IsActive() const {
    return _owner && _owner->Resolve(_index, _generation);
}

Sequence& Sequence::Append(Tween tween) {
    if (_owner) _owner->AddStep(*this, tween, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (_owner) _owner->AddStep(*this, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    // Once the sequence has started its timeline is fixed, and later waits and callbacks are
    // dropped silently.
    if (!slot || slot->started) return *this;
    tween_detail::SequenceStep step;
    step.kind = StepKind::Interval;
    step.start = slot->length;
    // A negative wait counts as zero, so the length never shrinks. On a 2 s timeline, a wait of
    // 0.5 starts at 2 and moves the length to 2.5.
    step.duration = std::max(0.0f, seconds);
    slot->lastStart = step.start;
    slot->length += step.duration;
    slot->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    if (!slot || slot->started) return *this;
    tween_detail::SequenceStep step;
    step.kind = StepKind::Callback;
    // A callback takes no time: length and lastStart stay put, and the next step begins at this
    // same moment.
    step.start = slot->length;
    step.callback = std::move(callback);
    slot->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> action) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr)
        slot->actions->onComplete = std::move(action);
    return *this;
}

Sequence& Sequence::SetLoops(int count) {
    // Any negative count becomes -1, and 0 becomes a single play.
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr)
        slot->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    return *this;
}

Sequence& Sequence::SetId(std::string id) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr)
        slot->actions->id = std::move(id);
    return *this;
}

Sequence& Sequence::SetTarget(SceneObject& target) {
    if (auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr) {
        slot->target = &target;
        slot->hasTarget = true;
    }
    return *this;
}

void Sequence::Kill() {
    if (_owner) _owner->KillHandle(_index, _generation);
}

float Sequence::duration() const {
    const auto* slot = _owner ? _owner->Resolve(_index, _generation) : nullptr;
    return slot ? static_cast<float>(slot->length) : 0.0f;
}

}  // namespace engine
