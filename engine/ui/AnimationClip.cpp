/*
 * Supplies what the Animator samples: easing curves, tracks, and the clip length that tells it
 * when to stop.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine {

float ApplyEase(AnimationEase ease, float t) {
    // Lets callers pass a time beyond the track, which then holds its end value.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case AnimationEase::Linear:
            return t;
        case AnimationEase::OutQuad:
            return t * (2.0f - t);
        case AnimationEase::InOutQuad:
            // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

AnimationTrack AnimationTrack::Scale(glm::vec3 from, glm::vec3 to, float start, float duration,
                                     AnimationEase ease, std::string path) {
    return {Property::Scale, std::move(path), start, duration, from, to, ease};
}

AnimationTrack AnimationTrack::Fade(float from, float to, float start, float duration,
                                    AnimationEase ease, std::string path) {
    return {Property::Alpha, std::move(path), start, duration,
            glm::vec3(from), glm::vec3(to),   ease};
}

float AnimationClip::length() const {
    float end = 0.0f;
    // Takes the latest end, not a sum, since tracks may overlap; an empty clip has length 0.
    for (const auto& t : tracks)
        end = std::max(end, t.start + t.duration);
    return end;
}

}  // namespace engine
