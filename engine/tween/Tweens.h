#pragma once
// Tweens: the world's tween service. Tweens and sequences live in a pool of slots with stable
// addresses (chunks, never moved) that are reused once released, and are named by handles of
// index + generation, so thousands of tweens cost no allocation per frame and a stale handle is
// harmless. Everything runs in the frame's Tweens phase, by the frame's deltaTime.
//
// Rules the game relies on:
// - a tween is first updated in the Tweens phase of the frame that created it (one created in that
//   phase, by a completion, in the next frame's); its start value is read at that first update
//   unless fixed with From(); a 0 s tween takes effect at that first update;
// - a tween whose target object is destroyed stops quietly: no message, no completion;
// - Kill and KillTarget stop without completing; completions and callbacks may start or kill tweens
//   at any time (releases are deferred to the end of the update, and new tweens wait for the next).
// - Overlapping tweens of one value all write it each frame, in the order they were started, so
//   the one started last wins.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class SceneObject;
class World;

enum class Axis : std::uint8_t { X = 0, Y = 1, Z = 2 };

class Tweens : public FrameSystem {
public:
    explicit Tweens(World& world);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The world's tween service, installed (and registered for the Tweens phase) if missing.
    static Tweens& Install(World& world);

    // ---- transform tweens (world position and rotation, local position and scale)
    Tween Move(SceneObject& target, const glm::vec3& to, float duration);
    Tween LocalMove(SceneObject& target, const glm::vec3& to, float duration);
    Tween MoveAxis(SceneObject& target, Axis axis, float to, float duration);
    Tween LocalMoveAxis(SceneObject& target, Axis axis, float to, float duration);
    Tween Scale(SceneObject& target, float uniform, float duration);
    Tween Scale(SceneObject& target, const glm::vec3& to, float duration);
    // To the rotation of these Euler angles (degrees), the shortest way round.
    Tween Rotate(SceneObject& target, const glm::vec3& eulerDegrees, float duration);
    // Adds a rotation about a world axis: the direction of axisTimesDegrees is the axis, its length
    // the angle, so (0, 360, 0) spins one full turn about y.
    Tween RotateBy(SceneObject& target, const glm::vec3& axisTimesDegrees, float duration);

    // ---- values through a getter and a setter (read at the start, written every update)
    template <class Get, class Set>
    Tween Float(Get get, Set set, float to, float duration);
    // Rounds to the nearest integer as it goes.
    template <class Get, class Set>
    Tween Int(Get get, Set set, int to, float duration);
    Tween Color(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                const glm::vec4& to, float duration);

    Sequence CreateSequence();

    // ---- stopping, without completing; the count of tweens and sequences stopped
    int Kill(std::string_view id);
    // Tweens of that object, and sequences with a step on it or set to it as target.
    int KillTarget(const SceneObject& target);
    void KillAll();

    // Running tweens and sequences (a tween inside a sequence is counted with its sequence).
    int ActiveCount() const;
    bool IsTweening(std::string_view id) const;

    void Run(World& world, FramePhase phase) override;

private:
    friend class Tween;
    friend class Sequence;
    using Slot = tween_detail::TweenSlot;
    using Kind = tween_detail::TweenKind;

    static constexpr std::uint32_t kChunk = 256;
    struct ActiveEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    Tween CreateTween(Kind kind, SceneObject* target, float duration);
    Tween CreateValue(Kind kind, std::function<double()> get, std::function<void(double)> set,
                      double to, float duration);
    std::uint32_t Allocate();
    Slot& At(std::uint32_t index) { return _chunks[index / kChunk][index % kChunk]; }
    const Slot& At(std::uint32_t index) const { return _chunks[index / kChunk][index % kChunk]; }
    // The slot a handle names, or null when it has finished, was killed or was never made.
    Slot* Resolve(std::uint32_t index, std::uint32_t generation);
    const Slot* Resolve(std::uint32_t index, std::uint32_t generation) const;
    // Marks dead at once (handles go stale), releases at the end of the update.
    void Retire(std::uint32_t index);
    void KillHandle(std::uint32_t index, std::uint32_t generation);
    void Release(std::uint32_t index);
    void Compact();
    bool TargetAlive(const Slot& slot) const;
    bool Touches(const Slot& slot, const SceneObject& target) const;
    void Begin(Slot& slot);
    void Apply(Slot& slot, float eased);
    void UpdateTween(std::uint32_t index, double dt);
    void UpdateSequence(std::uint32_t index, double dt);
    // Runs a sequence's steps up to position pos of its loop; false when the sequence stopped.
    bool AdvanceSteps(std::uint32_t index, double pos);
    void AddStep(Sequence& sequence, Tween tween, bool join);

    World* _world;
    std::vector<std::unique_ptr<Slot[]>> _chunks;
    std::vector<std::unique_ptr<tween_detail::TweenActions[]>> _actionChunks;
    std::uint32_t _capacity = 0;
    std::vector<std::uint32_t> _free;
    std::vector<ActiveEntry> _active;
    std::vector<std::uint32_t> _dead;
    std::vector<std::uint32_t> _releasing;
    int _running = 0;
};

template <class Get, class Set>
Tween Tweens::Float(Get get, Set set, float to, float duration) {
    return CreateValue(
        Kind::Float, [get = std::move(get)]() -> double { return static_cast<double>(get()); },
        [set = std::move(set)](double v) { set(static_cast<float>(v)); }, to, duration);
}

template <class Get, class Set>
Tween Tweens::Int(Get get, Set set, int to, float duration) {
    return CreateValue(
        Kind::Int, [get = std::move(get)]() -> double { return static_cast<double>(get()); },
        [set = std::move(set)](double v) { set(static_cast<int>(v)); }, to, duration);
}

}  // namespace engine
