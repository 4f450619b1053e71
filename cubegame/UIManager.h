#pragma once
// UIManager: the cube game's hub for what the player reads — the score that counts up, the best
// score kept in the preferences, the start tip — the two flags through which the panels talk to
// the game, and the cube table. One per scene, reached through `instance`.
#include <vector>

#include "cubegame/CubeAttribute.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace cubegame {

class UIManager : public engine::Component {
public:
    static constexpr const char* kBestScoreKey = "Score";
    static constexpr const char* kMenuScene = "Main";

    struct SceneData {
        engine::Ref<engine::Text> currentScoreText;
        engine::Ref<engine::Text> bestScoreText;
        engine::Ref<engine::Text> tipText;
        std::vector<CubeAttribute> cubeAttributes;
    };

    static inline engine::Ref<UIManager> instance;

    explicit UIManager(SceneData data);

    bool isVisiblePanel = false;
    bool isAgain = false;
    std::vector<CubeAttribute> cubeAttributes;

    // Adds score (may be negative) to the current score, counting over 0.5 s.
    void UpdateScoreText(int score);
    void TipTextVisible(bool visible);
    int GetCurrentScore() const { return _currentScore; }
    // A copy of the entry; an index past the end gives the last entry.
    CubeAttribute GetAttribute(int index) const;
    void BackMain();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    engine::Ref<engine::Text> _currentScoreText;
    engine::Ref<engine::Text> _bestScoreText;
    engine::Ref<engine::Text> _tipText;
    int _currentScore = 0;
};

}  // namespace cubegame
