/*
 * Starts an endless scale pulse on enable and kills it by its id on disable.
 */
#include "services/sound/BtnShockAnim.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace services {

void BtnShockAnim::OnEnable() {
    _random = engine::Random::Range(0, 100000);
    _pulseId = gameObject().name() + std::to_string(_random);
    engine::Tweens& tweens = engine::Tweens::Install(world());
    engine::SceneObject& self = gameObject();
    // One round lasts 0.3 + 0.6 + 0.3 = 1.2 s and ends at scale 1, where the next round begins
    // without a jump.
    tweens.CreateSequence()
        .Append(tweens.Scale(self, 1.05f, 0.3f).SetEase(engine::Ease::Linear))
        .Append(tweens.Scale(self, 0.95f, 0.6f).SetEase(engine::Ease::Linear))
        .Append(tweens.Scale(self, 1.0f, 0.3f).SetEase(engine::Ease::Linear))
        .SetLoops(-1)
        .SetId(_pulseId);
}

void BtnShockAnim::OnDisable() {
    // Looked up rather than installed: without the service there is no pulse to kill.
    if (auto* tweens = world().FindService<engine::Tweens>()) tweens->Kill(_pulseId);
}

}  // namespace services
