#pragma once
// LikeEffect: keeps the like graphic alive while it is shown: each moving part bounces between the
// markers of its two ends, and each light pulses between half and full size, endlessly, each with
// a small random delay of its own so that they do not move in step. Starts when first enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace cubegame {

class LikeEffect : public engine::Component {
public:
    static constexpr float kPartSeconds = 0.5f;
    static constexpr float kMaxPartDelay = 0.03f;
    static constexpr float kMaxLightDelay = 0.3f;
    static constexpr float kLightRestScale = 0.5f;

    struct SceneData {
        std::vector<engine::Ref<engine::SceneObject>> likes;
        // For each part, the markers of its two ends (as many as there are parts).
        std::vector<engine::Ref<engine::SceneObject>> likesStartPos;
        std::vector<engine::Ref<engine::SceneObject>> likesEndPos;
        std::vector<engine::Ref<engine::SceneObject>> lightEffects;
    };

    explicit LikeEffect(SceneData data) : _data(std::move(data)) {}

    void Show();

    void Start() override { Show(); }

private:
    SceneData _data;
};

}  // namespace cubegame
