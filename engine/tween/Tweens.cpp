/*
 * Owns the pool of tween slots and handles creating, grouping and stopping tweens. CreateTween
 * takes an index from the free list, fills the slot and appends it to _active, which the per-frame
 * update walks. Stopping has two stages: Retire marks a slot dead and makes its handles stale at
 * once, and Release later clears it and returns its index to the free list. Compact performs the
 * second stage and prunes _active; it must not run while an update is walking that list, which
 * _running records.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

using tween_detail::SlotState;
using tween_detail::StepKind;

Tweens::Tweens(World& world) : _world(&world) {
    world.AddSystem(FramePhase::Tweens, *this);
}

Tweens::~Tweens() {
    // Uses the stored world pointer, so the world must still be alive when the service goes.
    _world->RemoveSystem(*this);
}

Tweens& Tweens::Install(World& world) {
    // Repeated calls return the same service, so it is registered for its phase only once.
    if (Tweens* existing = world.FindService<Tweens>()) return *existing;
    return world.EmplaceService<Tweens>(world);
}

// ---------------------------------------------------------------- pool

std::uint32_t Tweens::Allocate() {
    // Grows by a whole chunk when no index is free. Only the vectors of chunk pointers may
    // reallocate, so references to slots stay valid. Each slot is tied here to the action record
    // at the same position, and that pointer is kept through every reuse.
    if (_free.empty()) {
        _chunks.push_back(std::make_unique<Slot[]>(kChunk));
        _actionChunks.push_back(std::make_unique<tween_detail::TweenActions[]>(kChunk));
        for (std::uint32_t i = 0; i < kChunk; ++i) {
            _chunks.back()[i].actions = &_actionChunks.back()[i];
        }
        // Newest last so that the lowest indices are handed out first.
        for (std::uint32_t i = kChunk; i-- > 0;)
            _free.push_back(_capacity + i);
        // Raised only after the new indices are pushed, as they count from the old capacity: the
        // second chunk adds 256 to 511.
        _capacity += kChunk;
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    return index;
}

Tweens::Slot* Tweens::Resolve(std::uint32_t index, std::uint32_t generation) {
    // Checked first, because At would otherwise index a chunk that does not exist.
    if (index >= _capacity) return nullptr;
    Slot& slot = At(index);
    if (slot.generation != generation) return nullptr;
    // Child is accepted as well, so a handle to a tween still resolves after it has joined a
    // sequence.
    if (slot.state != SlotState::Running && slot.state != SlotState::Child) return nullptr;
    return &slot;
}

const Tweens::Slot* Tweens::Resolve(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<Tweens*>(this)->Resolve(index, generation);
}

void Tweens::Retire(std::uint32_t index) {
    Slot& slot = At(index);
    // A step of a sequence lives and dies with its sequence.
    if (slot.state != SlotState::Running) return;
    slot.state = SlotState::Dead;
    // From here on handles and the _active entry no longer match, even though the slot still holds
    // its data.
    ++slot.generation;
    // Steps go stale with the sequence but are not added to _dead; Release reaches them through
    // the step list, and listing them too would free their indices twice.
    for (const auto& step : slot.steps) {
        if (step.kind != StepKind::Tween) continue;
        Slot& child = At(step.child);
        child.state = SlotState::Dead;
        ++child.generation;
    }
    _dead.push_back(index);
}

void Tweens::Release(std::uint32_t index) {
    Slot& slot = At(index);
    // Children are released first, while the step list that names them still exists.
    for (const auto& step : slot.steps) {
        if (step.kind == StepKind::Tween) Release(step.child);
    }
    slot.state = SlotState::Free;
    slot.target.reset();
    slot.actions->getValue = nullptr;
    slot.actions->setValue = nullptr;
    slot.actions->getColor = nullptr;
    slot.actions->setColor = nullptr;
    slot.actions->onComplete = nullptr;
    slot.actions->id.clear();
    slot.steps.clear();
    // Freed last, so a tween started by a destructor above cannot be given this slot while it is
    // half cleared.
    _free.push_back(index);
}

void Tweens::Compact() {
    // Releasing drops captured state, whose destructors may reach back here (a kill): those wait
    // for the next compaction.
    ++_running;
    // Swapping leaves _dead empty to collect slots retired by destructors during the loop, so the
    // list being walked does not change. Both vectors keep their capacity for later frames.
    _releasing.swap(_dead);
    for (std::uint32_t index : _releasing)
        Release(index);
    _releasing.clear();
    // Also drops tweens that became sequence steps. The remaining entries keep their order, on
    // which the rule that the last started tween wins depends.
    std::erase_if(_active, [this](const ActiveEntry& e) {
        const Slot& slot = At(e.index);
        return slot.generation != e.generation || slot.state != SlotState::Running;
    });
    --_running;
}

// ---------------------------------------------------------------- creation

Tween Tweens::CreateTween(Kind kind, SceneObject* target, float duration) {
    const std::uint32_t index = Allocate();
    Slot& slot = At(index);
    // A reused slot still holds its former values, so each one is reset here. The generation is
    // left alone, because it is what tells old handles from the new one.
    slot.state = SlotState::Running;
    slot.kind = kind;
    slot.ease = kDefaultEase;
    slot.axis = 0;
    slot.started = false;
    slot.fromFixed = false;
    slot.snapping = false;
    slot.hasTarget = target != nullptr;
    slot.target = target;
    // Negative durations become zero, which takes effect in one update.
    slot.duration = std::max(0.0f, duration);
    slot.loops = 1;
    slot.loopsDone = 0;
    slot.elapsed = 0.0;
    slot.from = glm::vec4(0.0f);
    slot.to = glm::vec4(0.0f);
    slot.fromValue = slot.toValue = 0.0;
    slot.length = slot.lastStart = 0.0;
    // Appended at the end, so entries stand in creation order, and beyond the count Run took if an
    // update is under way.
    _active.push_back({index, slot.generation});
    return Tween(this, index, slot.generation);
}

Tween Tweens::Move(SceneObject& target, const glm::vec3& to, float duration) {
    Tween t = CreateTween(Kind::Position, &target, duration);
    At(t._index).to = glm::vec4(to, 0.0f);
    return t;
}

Tween Tweens::LocalMove(SceneObject& target, const glm::vec3& to, float duration) {
    Tween t = CreateTween(Kind::LocalPosition, &target, duration);
    At(t._index).to = glm::vec4(to, 0.0f);
    return t;
}

Tween Tweens::MoveAxis(SceneObject& target, Axis axis, float to, float duration) {
    Tween t = CreateTween(Kind::PositionAxis, &target, duration);
    At(t._index).axis = static_cast<std::uint8_t>(axis);
    // The goal goes into x for every axis; the axis field alone picks the component to write.
    At(t._index).to.x = to;
    return t;
}

Tween Tweens::LocalMoveAxis(SceneObject& target, Axis axis, float to, float duration) {
    Tween t = CreateTween(Kind::LocalPositionAxis, &target, duration);
    At(t._index).axis = static_cast<std::uint8_t>(axis);
    At(t._index).to.x = to;
    return t;
}

Tween Tweens::Scale(SceneObject& target, float uniform, float duration) {
    return Scale(target, glm::vec3(uniform), duration);
}

Tween Tweens::Scale(SceneObject& target, const glm::vec3& to, float duration) {
    Tween t = CreateTween(Kind::LocalScale, &target, duration);
    At(t._index).to = glm::vec4(to, 0.0f);
    return t;
}

Tween Tweens::Rotate(SceneObject& target, const glm::vec3& eulerDegrees, float duration) {
    Tween t = CreateTween(Kind::Rotation, &target, duration);
    const glm::quat q = EulerToQuat(eulerDegrees);
    // Packed in the order ToQuat unpacks.
    At(t._index).to = glm::vec4(q.x, q.y, q.z, q.w);
    return t;
}

Tween Tweens::RotateBy(SceneObject& target, const glm::vec3& axisTimesDegrees, float duration) {
    Tween t = CreateTween(Kind::RotateBy, &target, duration);
    // Kept as a raw vector, not a quaternion, which could not tell 720 degrees from no turn.
    At(t._index).to = glm::vec4(axisTimesDegrees, 0.0f);
    return t;
}

Tween Tweens::CreateValue(Kind kind, std::function<double()> get, std::function<void(double)> set,
                          double to, float duration) {
    // With no target there is no object whose destruction ends the tween, so whatever the getter
    // and setter capture must stay usable until it finishes or is killed.
    Tween t = CreateTween(kind, nullptr, duration);
    Slot& slot = At(t._index);
    slot.actions->getValue = std::move(get);
    slot.actions->setValue = std::move(set);
    slot.toValue = to;
    return t;
}

Tween Tweens::Color(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                    const glm::vec4& to, float duration) {
    Tween t = CreateTween(Kind::Color, nullptr, duration);
    Slot& slot = At(t._index);
    slot.actions->getColor = std::move(get);
    slot.actions->setColor = std::move(set);
    slot.to = to;
    return t;
}

Sequence Tweens::CreateSequence() {
    // A sequence is a slot like a tween's; its zero duration is not used, and length grows as
    // steps are added.
    Tween t = CreateTween(Kind::Sequence, nullptr, 0.0f);
    return Sequence(this, t._index, t._generation);
}

void Tweens::AddStep(Sequence& sequence, Tween tween, bool join) {
    Slot* seq = Resolve(sequence._index, sequence._generation);
    // An index from another service would name an unrelated slot here.
    Slot* child = tween._owner == this ? Resolve(tween._index, tween._generation) : nullptr;
    // Only a fresh top-level tween can become a step: one already updated has a life of its own.
    if (!seq || !child || seq->state != SlotState::Running || child->state != SlotState::Running ||
        child->kind == Kind::Sequence || child->started || seq->started)
        return;
    // Takes the tween out of the top-level update at once; its _active entry goes at the next
    // compaction.
    child->state = SlotState::Child;
    tween_detail::SequenceStep step;
    step.kind = StepKind::Tween;
    // Joining shares the start of the latest tween step, while appending starts at the current
    // end. Append A of 1 s, join B of 2 s, append C: A and B start at 0, the length becomes 2, and
    // C starts at 2.
    step.start = join ? seq->lastStart : seq->length;
    step.duration = child->duration;
    step.child = tween._index;
    seq->lastStart = step.start;
    seq->length = std::max(seq->length, step.start + step.duration);
    seq->steps.push_back(std::move(step));
}

// ---------------------------------------------------------------- stopping

int Tweens::Kill(std::string_view id) {
    int killed = 0;
    // Retire neither changes _active nor runs callbacks, so it can be called while walking the
    // list. Tweens inside a sequence are passed over, so only the sequence's own id counts.
    for (const ActiveEntry& e : _active) {
        Slot& slot = At(e.index);
        if (slot.generation != e.generation || slot.state != SlotState::Running) continue;
        if (slot.actions->id != id) continue;
        Retire(e.index);
        ++killed;
    }
    // During an update the list is still being walked, and Run compacts when it is done.
    if (_running == 0) Compact();
    return killed;
}

void Tweens::KillHandle(std::uint32_t index, std::uint32_t generation) {
    // A stale handle is ignored. A handle to a sequence step resolves, but Retire then leaves it
    // alone.
    if (!Resolve(index, generation)) return;
    Retire(index);
    if (_running == 0) Compact();
}

bool Tweens::Touches(const Slot& slot, const SceneObject& target) const {
    if (slot.target.get() == &target) return true;
    for (const auto& step : slot.steps) {
        if (step.kind == StepKind::Tween && At(step.child).target.get() == &target) return true;
    }
    return false;
}

int Tweens::KillTarget(const SceneObject& target) {
    int killed = 0;
    for (const ActiveEntry& e : _active) {
        Slot& slot = At(e.index);
        if (slot.generation != e.generation || slot.state != SlotState::Running) continue;
        if (!Touches(slot, target)) continue;
        Retire(e.index);
        ++killed;
    }
    if (_running == 0) Compact();
    return killed;
}

void Tweens::KillAll() {
    for (const ActiveEntry& e : _active) {
        if (At(e.index).generation == e.generation) Retire(e.index);  // steps are skipped
    }
    if (_running == 0) Compact();
}

int Tweens::ActiveCount() const {
    int count = 0;
    for (const ActiveEntry& e : _active) {
        const Slot& slot = At(e.index);
        // Adds 0 or 1. The list size would count too many, since stopped entries stay in it until
        // Compact.
        count += slot.generation == e.generation && slot.state == SlotState::Running;
    }
    return count;
}

bool Tweens::IsTweening(std::string_view id) const {
    for (const ActiveEntry& e : _active) {
        const Slot& slot = At(e.index);
        if (slot.generation == e.generation && slot.state == SlotState::Running &&
            slot.actions->id == id)
            return true;
    }
    return false;
}

}  // namespace engine
