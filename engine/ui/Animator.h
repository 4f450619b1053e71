#pragma once
// Animator: plays a clip when one of its triggers is set ("Merge", "Appear"). Clips are built in
// code and bound to trigger names. A trigger starts its clip from the beginning at once (its first
// pose shows in the same frame), replacing a clip that was playing; the clip's last pose stays
// when it ends. A trigger set while the animator is switched off waits until it is on again.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class SceneObject;

class Animator : public Component {
public:
    // Binds a clip to a trigger, replacing the one it had; a replaced clip that is playing stops
    // where it stood.
    void SetClip(std::string trigger, AnimationClip clip);
    bool HasTrigger(std::string_view trigger) const;
    // Starts the trigger's clip; an unknown trigger logs a warning and changes nothing.
    void SetTrigger(std::string_view trigger);

    bool isPlaying() const { return _playing >= 0; }
    // Trigger of the clip playing now, or empty.
    std::string_view playingTrigger() const;
    float clipTime() const { return _time; }

    void Update() override;
    void OnEnable() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    struct Binding {
        std::string trigger;
        AnimationClip clip;
    };
    void Begin(int binding);
    void Apply();

    std::vector<Binding> _bindings;
    std::vector<Ref<SceneObject>> _targets;  // per track of the playing clip
    int _playing = -1;
    int _pending = -1;
    float _time = 0.0f;
};

}  // namespace engine
