#pragma once
// Tween: a handle to one running tween. It names a slot of the world's Tweens by index and
// generation, so a handle kept after its tween finished or was killed just reads as inactive and
// every setter on it does nothing. Setters return the handle so that they chain at creation.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
class Tweens;

class Tween {
public:
    Tween() = default;

    // Running (or waiting inside a running sequence); false once finished or killed.
    bool IsActive() const;
    Tween& SetEase(Ease ease);
    Tween& SetId(std::string id);
    // Runs once when the tween ends by itself (never when killed or when its target died).
    Tween& OnComplete(std::function<void()> action);
    // count > 1 plays it that many times; -1 loops without end. Each loop restarts from the start
    // value read at the first update. Ignored inside a sequence.
    Tween& SetLoops(int count);
    // Rounds vector values to whole numbers as they are written.
    Tween& SetSnapping(bool snapping);
    // A scene object the tween belongs to: it stops quietly when the object is destroyed and
    // Tweens::KillTarget finds it. Value and colour tweens only: transform tweens belong to the
    // object they move.
    Tween& SetTarget(SceneObject& target);
    // Fix the start value instead of reading it at the first update. Vector tweens take a vector
    // (Euler degrees for rotations), axis, float and integer tweens a number, colours a colour.
    Tween& From(const glm::vec3& value);
    Tween& From(float value);
    Tween& From(const glm::vec4& color);
    // Stops without completing; the value stays where it stood.
    void Kill();
    float duration() const;

private:
    friend class Tweens;
    friend class Sequence;
    Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : _owner(owner), _index(index), _generation(generation) {}

    Tweens* _owner = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
