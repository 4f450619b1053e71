/*
 * Plays one clip at a time on an object and its children, chosen by trigger name. SetTrigger
 * starts the clip through Begin, or leaves it pending until OnEnable when the component is not
 * active. Begin looks up the targets, and Update then moves the time on and has Apply write the
 * values. _playing and _pending are indices into _bindings, negative for none, and _targets runs
 * parallel to the tracks of the playing clip.
 */
#include "engine/ui/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Animator::SetClip(std::string trigger, AnimationClip clip) {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i].trigger != trigger) continue;
        // The targets found belong to the old clip's tracks.
        if (_playing == static_cast<int>(i)) _playing = -1;
        // Replaced in place, so a pending index stays valid and will play the new clip.
        _bindings[i].clip = std::move(clip);
        return;
    }
    _bindings.push_back({std::move(trigger), std::move(clip)});
}

bool Animator::HasTrigger(std::string_view trigger) const {
    for (const auto& b : _bindings) {
        if (b.trigger == trigger) return true;
    }
    return false;
}

void Animator::SetTrigger(std::string_view trigger) {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i].trigger != trigger) continue;
        if (isActiveAndEnabled()) {
            Begin(static_cast<int>(i));
        } else {
            _pending = static_cast<int>(i);
        }
        return;
    }
    Log::Warning("Animator on " + gameObject().Path() + " has no trigger '" + std::string(trigger) +
                 "'");
}

std::string_view Animator::playingTrigger() const {
    if (_playing < 0) return {};
    return _bindings[static_cast<std::size_t>(_playing)].trigger;
}

void Animator::OnEnable() {
    if (_pending >= 0) {
        const int pending = _pending;
        _pending = -1;
        Begin(pending);
    }
}

void Animator::Begin(int binding) {
    _playing = binding;
    _time = 0.0f;
    const AnimationClip& clip = _bindings[static_cast<std::size_t>(binding)].clip;
    _targets.clear();
    for (const auto& track : clip.tracks) {
        SceneObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        if (!target) {
            Log::Warning("Animator on " + gameObject().Path() + ": clip '" + clip.name +
                         "' names no child '" + track.path + "'");
        }
        // A missing child is stored as null to keep targets and tracks aligned; Apply skips it.
        _targets.emplace_back(target);
    }
    // Shows the starting values at once instead of at the next Update.
    Apply();
}

void Animator::Update() {
    if (_playing < 0) return;
    _time += world().time().deltaTime;
    Apply();
    // Checked after Apply, so the end values are written before the clip stops.
    if (_time >= _bindings[static_cast<std::size_t>(_playing)].clip.length()) _playing = -1;
}

void Animator::Apply() {
    const AnimationClip& clip = _bindings[static_cast<std::size_t>(_playing)].clip;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        SceneObject* target = _targets[i].get();
        // There is no upper limit: a finished track goes on writing its end value until a later
        // one in the list overwrites it.
        if (!target || _time < track.start) continue;
        // A track from 0.2 s lasting 0.4 s is at 0.25 when the time is 0.3 s; one without duration
        // jumps to its end.
        const float t = track.duration > 0.0f ? (_time - track.start) / track.duration : 1.0f;
        const float k = ApplyEase(track.ease, t);
        const glm::vec3 value = track.from + (track.to - track.from) * k;
        if (track.property == AnimationTrack::Property::Scale) {
            target->transform().SetLocalScale(value);
            continue;
        }
        // Straight over the components: a fade runs every frame and must not build a list.
        for (const auto& c : target->components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get())) g->color.a = value.x;
        }
    }
}

void Animator::Describe(nlohmann::ordered_json& state) const {
    state["playing"] = _playing >= 0 ? nlohmann::ordered_json(std::string(playingTrigger()))
                                     : nlohmann::ordered_json(nullptr);
}

}  // namespace engine
