// The Tweens phase: advancing tweens and sequences and writing their values.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/StepGuard.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {

using tween_detail::SlotState;
using tween_detail::StepKind;

namespace {

// Frame steps are floats summed in double: 6 x (1/60 s) must reach a 0.1 s end.
constexpr double kEpsilon = 1e-6;

// Slots keep rotations as x, y, z, w, the order Tweens::Rotate packs, while the quaternion
// constructor is given w first.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 ToVec4(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

// Rounds only the value about to be written; the start and goal in the slot stay exact, so
// snapping never adds up from frame to frame.
glm::vec3 Snap(const glm::vec3& v, bool snapping) {
    return snapping ? glm::round(v) : v;
}

}  // namespace

void Tweens::Run(World& world, FramePhase /*phase*/) {
    const double dt = world.time().deltaTime;
    // While this is above zero, the kill methods only retire slots and leave _active as it is.
    // Compacting inside the loop would shift entries under the index.
    ++_running;
    // Tweens started from here on (by completions) wait for the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a callback that starts a tween appends to _active and may move its
        // storage.
        const ActiveEntry e = _active[i];
        const Slot& slot = At(e.index);
        // Skips entries retired earlier in this update, whose generation has moved on, and tweens
        // that became sequence steps: those keep their generation but are in state Child, and
        // their sequence drives them.
        if (slot.generation != e.generation || slot.state != SlotState::Running) continue;
        if (slot.kind == Kind::Sequence) {
            UpdateSequence(e.index, dt);
        } else {
            UpdateTween(e.index, dt);
        }
    }
    --_running;
    Compact();
}

bool Tweens::TargetAlive(const Slot& slot) const {
    // Value tweens and sequences are created without a target and pass here. hasTarget tells them
    // apart from a tween whose object has gone, which must stop.
    if (!slot.hasTarget) return true;
    const SceneObject* target = slot.target.get();
    return target && !target->IsDestroyed();
}

// Reads the start value as late as possible, so the second of two moves in a sequence starts where
// the first one left the object. Callers check TargetAlive first, because the target is
// dereferenced here without a test.
void Tweens::Begin(Slot& slot) {
    slot.started = true;
    if (slot.fromFixed) return;
    switch (slot.kind) {
        case Kind::Position:
            slot.from = glm::vec4(slot.target->transform().position(), 0.0f);
            break;
        case Kind::LocalPosition:
            slot.from = glm::vec4(slot.target->transform().localPosition(), 0.0f);
            break;
        case Kind::PositionAxis:
            // Single-axis tweens keep their scalar in x whichever axis they move; Apply and the
            // factories follow the same layout.
            slot.from.x = slot.target->transform().position()[slot.axis];
            break;
        case Kind::LocalPositionAxis:
            slot.from.x = slot.target->transform().localPosition()[slot.axis];
            break;
        case Kind::LocalScale:
            slot.from = glm::vec4(slot.target->transform().localScale(), 0.0f);
            break;
        case Kind::Rotation:
        case Kind::RotateBy:
            slot.from = ToVec4(slot.target->transform().rotation());
            break;
        case Kind::Float:
        case Kind::Int:
            GuardCallback("tween getter", [&slot] { slot.fromValue = slot.actions->getValue(); });
            break;
        case Kind::Color:
            GuardCallback("tween getter", [&slot] { slot.from = slot.actions->getColor(); });
            break;
        case Kind::Sequence:
            break;
    }
}

// Writes the value at eased progress e, where 0 is the start and 1 the goal. Nothing clamps e, so
// an eased value outside that range runs past the ends.
void Tweens::Apply(Slot& slot, float e) {
    switch (slot.kind) {
        case Kind::Position: {
            const glm::vec3 v = glm::mix(glm::vec3(slot.from), glm::vec3(slot.to), e);
            slot.target->transform().SetPosition(Snap(v, slot.snapping));
            break;
        }
        case Kind::LocalPosition: {
            const glm::vec3 v = glm::mix(glm::vec3(slot.from), glm::vec3(slot.to), e);
            slot.target->transform().SetLocalPosition(Snap(v, slot.snapping));
            break;
        }
        case Kind::PositionAxis:
        case Kind::LocalPositionAxis: {
            // From 2 to 10 at e = 0.25 this gives 2 + 8 * 0.25 = 4.
            float v = slot.from.x + (slot.to.x - slot.from.x) * e;
            if (slot.snapping) v = std::round(v);
            Transform& t = slot.target->transform();
            const bool local = slot.kind == Kind::LocalPositionAxis;
            // The vector is read afresh on every write, so the other two components keep what
            // other tweens or game code gave them, and an X and a Y tween can run on one object
            // together.
            glm::vec3 p = local ? t.localPosition() : t.position();
            p[slot.axis] = v;
            if (local) {
                t.SetLocalPosition(p);
            } else {
                t.SetPosition(p);
            }
            break;
        }
        case Kind::LocalScale: {
            const glm::vec3 v = glm::mix(glm::vec3(slot.from), glm::vec3(slot.to), e);
            slot.target->transform().SetLocalScale(Snap(v, slot.snapping));
            break;
        }
        case Kind::Rotation:
            // glm::slerp takes the short arc (it flips the sign of a target more than 180° away).
            slot.target->transform().SetRotation(
                glm::normalize(glm::slerp(ToQuat(slot.from), ToQuat(slot.to), e)));
            break;
        case Kind::RotateBy: {
            const glm::vec3 axisDegrees(slot.to);
            // The goal holds axis times angle: its length is the angle and the division below
            // leaves a unit axis. For (0, 360, 0) at e = 0.25 the turn is 90 degrees about y.
            // Scaling the angle keeps full turns, which a slerp between the end orientations would
            // lose.
            const float degrees = glm::length(axisDegrees);
            // A zero vector has no axis, and normalizing it would divide by zero.
            if (degrees <= 0.0f) break;
            const glm::quat turn = glm::angleAxis(glm::radians(degrees * e), axisDegrees / degrees);
            // The turn multiplies from the left, which makes its axis a world axis. It is applied
            // to the stored start, not to the current rotation, so rounding errors do not build
            // up.
            slot.target->transform().SetRotation(glm::normalize(turn * ToQuat(slot.from)));
            break;
        }
        case Kind::Float: {
            const double v = slot.fromValue + (slot.toValue - slot.fromValue) * e;
            GuardCallback("tween setter", [&slot, v] { slot.actions->setValue(v); });
            break;
        }
        case Kind::Int: {
            // Rounded before the setter runs, because the wrapper made by Int casts to int and a
            // cast alone would cut 2.7 down to 2.
            const double v = std::round(slot.fromValue + (slot.toValue - slot.fromValue) * e);
            GuardCallback("tween setter", [&slot, v] { slot.actions->setValue(v); });
            break;
        }
        case Kind::Color: {
            const glm::vec4 v = glm::mix(slot.from, slot.to, e);
            GuardCallback("tween setter", [&slot, &v] { slot.actions->setColor(v); });
            break;
        }
        case Kind::Sequence:
            break;
    }
}

void Tweens::UpdateTween(std::uint32_t index, double dt) {
    Slot& slot = At(index);  // chunks never move, so this survives tweens made by callbacks
    if (!TargetAlive(slot)) {
        Retire(index);
        return;
    }
    // Remembered before the setter runs: a kill goes through Retire, which raises the generation,
    // so a difference afterwards means this tween has been stopped.
    const std::uint32_t generation = slot.generation;
    if (!slot.started) Begin(slot);
    slot.elapsed += dt;
    // A duration of zero never enters this branch, so the division below is by a positive number.
    if (slot.elapsed + kEpsilon < slot.duration) {
        const float t = static_cast<float>(slot.elapsed / slot.duration);
        Apply(slot, EaseValue(slot.ease, t));
        return;
    }
    // The frame in which a loop ends shows its end value; the next loop goes on from the next
    // frame.
    Apply(slot, 1.0f);
    if (slot.generation != generation) return;  // a setter killed it
    // A negative loop count never ends. loopsDone counts the loops before the current one, so with
    // loops = 3 the last is the one that ends while loopsDone is 2.
    const auto lastLoop = [&slot] { return slot.loops >= 0 && slot.loopsDone + 1 >= slot.loops; };
    if (lastLoop()) {
        // Retired before the completion runs, so the callback already sees this tween as finished.
        // Its slot and actions stay intact until Compact releases them.
        Retire(index);
        if (slot.actions->onComplete)
            GuardCallback("tween completion", [&slot] { slot.actions->onComplete(); });
        return;
    }
    ++slot.loopsDone;
    // Without this exit, the loop below would subtract zero forever for an endless tween.
    if (slot.duration <= kEpsilon) {
        slot.elapsed = 0.0;  // an endless 0 s tween applies once a frame
        return;
    }
    // Carry the rest of the frame into the next loop, skipping whole loops of a very long frame.
    slot.elapsed -= slot.duration;
    // With a 0.1 s duration and 0.35 s elapsed, the line above leaves 0.25 and this loop takes off
    // two more, leaving 0.05. The last loop is never skipped, so it still shows its end value and
    // completes.
    while (slot.elapsed + kEpsilon >= slot.duration && !lastLoop()) {
        ++slot.loopsDone;
        slot.elapsed -= slot.duration;
    }
}

bool Tweens::AdvanceSteps(std::uint32_t index, double pos) {
    Slot& seq = At(index);
    const std::uint32_t generation = seq.generation;
    for (std::size_t i = 0; i < seq.steps.size(); ++i) {
        // A kill from a callback leaves this reference valid, since Release, which clears the
        // steps, waits for Compact.
        auto& step = seq.steps[i];
        if (step.done || pos + kEpsilon < step.start) continue;
        if (step.kind == StepKind::Interval) {
            // An interval writes nothing; its time is already part of the start of the steps
            // appended after it.
            step.done = pos + kEpsilon >= step.start + step.duration;
            continue;
        }
        if (step.kind == StepKind::Callback) {
            step.done = true;
            if (step.callback) GuardCallback("sequence callback", [&step] { step.callback(); });
            if (seq.generation != generation) return false;
            continue;
        }
        Slot& child = At(step.child);
        // One lost target ends the whole sequence: later steps and the sequence's own completion
        // do not run.
        if (!TargetAlive(child)) {
            Retire(index);
            return false;
        }
        // A loop restart resets done but not started, so every loop replays from the start value
        // read in the first one.
        if (!child.started) Begin(child);
        const double local = pos - step.start;
        // A step from 1 s lasting 0.5 s is halfway at position 1.25. One that a long frame jumps
        // over still gets its end value here before the next step reads its start, and a
        // zero-length step ends at once without dividing.
        const bool ends = local + kEpsilon >= step.duration;
        const float t = ends ? 1.0f : static_cast<float>(local / step.duration);
        Apply(child, EaseValue(child.ease, t));
        if (seq.generation != generation) return false;
        if (!ends) continue;
        step.done = true;
        if (child.actions->onComplete)
            GuardCallback("tween completion", [&child] { child.actions->onComplete(); });
        if (seq.generation != generation) return false;
    }
    return true;
}

void Tweens::UpdateSequence(std::uint32_t index, double dt) {
    Slot& seq = At(index);
    if (!TargetAlive(seq)) {
        Retire(index);
        return;
    }
    seq.started = true;
    const double next = seq.elapsed + dt;
    const bool loopEnds = next + kEpsilon >= seq.length;
    // Held at the length for the final pass. With length 2, elapsed 1.9 and a frame of 0.3, the
    // steps run at 2.0 and the next loop begins with 0.2 already elapsed.
    seq.elapsed = loopEnds ? seq.length : next;
    if (!AdvanceSteps(index, seq.elapsed)) return;
    if (!loopEnds) return;
    const bool lastLoop = seq.loops >= 0 && seq.loopsDone + 1 >= seq.loops;
    if (!lastLoop) {
        // Restart from the first step in the next frame, with the rest of this frame's time
        // (at most one loop of it, so a very short loop cannot fall ever further behind).
        ++seq.loopsDone;
        for (auto& step : seq.steps)
            step.done = false;
        seq.elapsed = std::min(std::max(0.0, next - seq.length), seq.length);
        return;
    }
    Retire(index);
    if (seq.actions->onComplete)
        GuardCallback("sequence completion", [&seq] { seq.actions->onComplete(); });
}

}  // namespace engine
