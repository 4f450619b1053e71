#pragma once
// The storage of one tween or sequence inside Tweens' pool. Internal to the tween module: game code
// holds Tween and Sequence handles, which name a slot by index and generation.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace engine::tween_detail {

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,  // world rotation to a target, the shortest way
    RotateBy,  // adds an angle about a world axis (a full turn is possible)
    Float,
    Int,
    Color,
    Sequence,
};

enum class SlotState : std::uint8_t {
    Free,
    Running,  // top level: updated by the frame
    Child,    // a step of a sequence: updated by its sequence only
    Dead,     // finished or killed; released at the end of the next tween update
};

enum class StepKind : std::uint8_t { Tween, Interval, Callback };

struct SequenceStep {
    StepKind kind = StepKind::Interval;
    bool done = false;  // this loop: the tween reached its end, the callback ran
    double start = 0.0;
    double duration = 0.0;
    std::uint32_t child = 0;
    std::function<void()> callback;
};

// What a tween calls and is named by: read at its start and end, or by Kill, not every frame, so
// it lives apart from the slot and keeps the per-frame data dense.
struct TweenActions {
    std::function<double()> getValue;
    std::function<void(double)> setValue;
    std::function<glm::vec4()> getColor;
    std::function<void(const glm::vec4&)> setColor;
    std::function<void()> onComplete;
    std::string id;
};

struct TweenSlot {
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    TweenKind kind = TweenKind::Position;
    Ease ease = kDefaultEase;
    std::uint8_t axis = 0;
    bool started = false;
    bool fromFixed = false;
    bool snapping = false;
    bool hasTarget = false;
    float duration = 0.0f;
    int loops = 1;  // -1: endless
    int loopsDone = 0;
    double elapsed = 0.0;
    // Vectors, quaternions (x, y, z, w), colours and the angle of RotateBy (xyz = axis * degrees).
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    // Float and integer tweens keep double precision (scores grow past a float's integers).
    double fromValue = 0.0;
    double toValue = 0.0;
    Ref<SceneObject> target;
    TweenActions* actions = nullptr;  // this slot's entry in the pool's parallel chunk
    // Sequences only.
    std::vector<SequenceStep> steps;
    double length = 0.0;
    double lastStart = 0.0;  // where the last appended step began, for Join
};

}  // namespace engine::tween_detail
