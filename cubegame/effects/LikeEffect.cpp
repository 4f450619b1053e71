/*
 * Builds one endless sequence for each moving part and each light: a random wait, a tween one way
 * and a tween back. The wait is drawn once and belongs to the loop, so each object keeps a period
 * of its own, between 1 and 1.03 s for a part and up to 1.3 s for a light. No handles are kept, so
 * a second Show would add new sequences beside the running ones.
 */
#include "cubegame/effects/LikeEffect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace cubegame {

void LikeEffect::Show() {
    auto& tweens = engine::Tweens::Install(world());
    // The shortest list sets the count, which keeps every index in range: with 3 parts, 3 starts
    // and 2 ends, two parts move and the mismatch is logged.
    const std::size_t parts =
        std::min({_data.likes.size(), _data.likesStartPos.size(), _data.likesEndPos.size()});
    if (parts != _data.likes.size() || parts != _data.likesStartPos.size() ||
        parts != _data.likesEndPos.size()) {
        engine::Log::Error("LikeEffect on " + gameObject().Path() +
                           ": every moving part needs a start and an end marker");
    }
    for (std::size_t i = 0; i < parts; ++i) {
        engine::SceneObject* part = _data.likes[i].get();
        engine::SceneObject* from = _data.likesStartPos[i].get();
        engine::SceneObject* to = _data.likesEndPos[i].get();
        if (!part || !from || !to) continue;
        tweens.CreateSequence()
            .AppendInterval(engine::Random::Range(0.0f, kMaxPartDelay))
            .Append(tweens.LocalMove(*part, to->transform().localPosition(), kPartSeconds))
            .Append(tweens.LocalMove(*part, from->transform().localPosition(), kPartSeconds))
            .SetLoops(-1);
    }
    for (const auto& ref : _data.lightEffects) {
        engine::SceneObject* light = ref.get();
        if (!light) continue;
        // Set at once, so that the light does not stand at its scene scale during the wait before
        // its first pulse.
        light->transform().SetLocalScale(glm::vec3(kLightRestScale));
        tweens.CreateSequence()
            .AppendInterval(engine::Random::Range(0.0f, kMaxLightDelay))
            .Append(tweens.Scale(*light, 1.0f, kPartSeconds))
            .Append(tweens.Scale(*light, kLightRestScale, kPartSeconds))
            .SetLoops(-1);
    }
}

}  // namespace cubegame
