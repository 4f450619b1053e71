#pragma once
// Sequence: a handle to a timeline of tweens, waits and callbacks. Steps are laid end to end by
// Append, AppendInterval and AppendCallback; Join lays a tween beside the step appended last.
// A tween handed to a sequence stops running on its own: the sequence drives it, reading its start
// value when the timeline reaches it, while its target stays the one given when it was built.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

class SceneObject;
class Tweens;

class Sequence {
public:
    Sequence() = default;

    bool IsActive() const;
    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> action);
    // count > 1 plays it that many times; -1 loops without end. Every loop restarts from the first
    // step with the same waits; tweens go again from the start values read in the first loop.
    Sequence& SetLoops(int count);
    Sequence& SetId(std::string id);
    Sequence& SetTarget(SceneObject& target);
    // Stops without completing; values stay where they stood.
    void Kill();
    // Length of one loop in seconds.
    float duration() const;

private:
    friend class Tweens;
    Sequence(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : _owner(owner), _index(index), _generation(generation) {}

    Tweens* _owner = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
