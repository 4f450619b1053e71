#pragma once
// A clip the Animator plays: tracks that scale an object or fade its graphics over a stretch of
// the clip's time. Tracks of one property run in order; a track that has started overrides the
// ones before it, so a pop-up is a track to 1.1 followed by one back to 1.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class AnimationEase { Linear, OutQuad, InOutQuad };

float ApplyEase(AnimationEase ease, float t);

struct AnimationTrack {
    enum class Property { Scale, Alpha };
    Property property = Property::Scale;
    std::string path;  // child path below the animator's object; empty: the object itself
    float start = 0.0f;
    float duration = 0.0f;
    glm::vec3 from{1.0f};  // scale; alpha uses x
    glm::vec3 to{1.0f};
    AnimationEase ease = AnimationEase::Linear;

    static AnimationTrack Scale(glm::vec3 from, glm::vec3 to, float start, float duration,
                                AnimationEase ease = AnimationEase::Linear, std::string path = {});
    static AnimationTrack Fade(float from, float to, float start, float duration,
                               AnimationEase ease = AnimationEase::Linear, std::string path = {});
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;

    float length() const;
};

}  // namespace engine
