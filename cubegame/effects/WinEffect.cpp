/*
 * Starts the cheer, the rain and both slides of the like graphic in one call, then posts the Win
 * notification. The slides are separate tweens on the same position, kept apart by timing alone,
 * so their durations have to be changed together. A missing sound manager, ribbon or marker skips
 * only its own step, and the notification still goes out.
 */
#include "cubegame/effects/WinEffect.h"

#include "cubegame/effects/Ribbon.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"
#include "services/sound/SoundManager.h"

namespace cubegame {

const engine::SceneObject* WinEffect::Marker(const char* name) const {
    const engine::SceneObject* marker = gameObject().Find(name);
    if (!marker) {
        engine::Log::Error("WinEffect on " + gameObject().Path() + " has no marker child \"" +
                           name + "\"");
    }
    return marker;
}

void WinEffect::Show() {
    if (auto* sound = services::SoundManager::instance.get()) sound->Play("Cheers", 1.0f);
    if (auto* ribbon = _ribbon.get()) ribbon->Show();
    // A new showing replaces the slides of an earlier one that may still be under way.
    _slideIn.Kill();
    _slideOut.Kill();
    engine::SceneObject* like = _likeEffect.get();
    const engine::SceneObject* end = Marker(kEndMarker);
    const engine::SceneObject* start = Marker(kStartMarker);
    // All three are required before either slide is made, so the graphic does not slide in without
    // a place to return to.
    if (like && end && start) {
        auto& tweens = engine::Tweens::Install(world());
        _slideIn = tweens.LocalMove(*like, end->transform().localPosition(), kSlideSeconds)
                       .SetEase(engine::Ease::Linear);
        // The wait counts from Show, not from the end of the slide in: the graphic arrives at 0.3
        // s, stands for 4.7 s, leaves at 5 s and is back at 5.3 s.
        _slideOut =
            tweens.CreateSequence()
                .AppendInterval(kShownSeconds)
                .Append(tweens.LocalMove(*like, start->transform().localPosition(), kSlideSeconds)
                            .SetEase(engine::Ease::Linear));
    }
    Notification::NotificationCenter::Default().Post(services::NotificationKey::Win);
}

void WinEffect::Hide() {
    if (auto* ribbon = _ribbon.get()) ribbon->Stop();
    engine::SceneObject* like = _likeEffect.get();
    const engine::SceneObject* start = Marker(kStartMarker);
    if (like && start) like->transform().SetLocalPosition(start->transform().localPosition());
}

}  // namespace cubegame
