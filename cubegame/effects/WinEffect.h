#pragma once
// WinEffect: the whole celebration at the end of a game: a cheer, the ribbon rain and the like
// graphic sliding in from its resting place for five seconds. Every activation starts it afresh.
// The two places of the like graphic are marker children of the effect, "LikeEffectStartPos"
// (resting) and "LikeEffectEndPos" (shown); their local positions are used as the like graphic's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
}

namespace cubegame {

class Ribbon;

class WinEffect : public engine::Component {
public:
    static constexpr const char* kStartMarker = "LikeEffectStartPos";
    static constexpr const char* kEndMarker = "LikeEffectEndPos";
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kShownSeconds = 5.0f;

    WinEffect(engine::Ref<Ribbon> ribbon, engine::Ref<engine::SceneObject> likeEffect)
        : _ribbon(std::move(ribbon)), _likeEffect(std::move(likeEffect)) {}

    void Show();
    // Stops the rain and puts the like graphic back to its resting place at once.
    void Hide();

    void OnEnable() override { Show(); }

private:
    // The marker's local position, or nothing (with an error line) when the scene lacks it.
    const engine::SceneObject* Marker(const char* name) const;

    engine::Ref<Ribbon> _ribbon;
    engine::Ref<engine::SceneObject> _likeEffect;
    engine::Tween _slideIn;
    engine::Sequence _slideOut;
};

}  // namespace cubegame
