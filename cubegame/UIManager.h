#pragma once
// UIManager: the cube game's hub for what the player reads — the score that counts up, the best
// score kept in the preferences, the start tip — the two flags through which the panels talk to
// the game, and the cube table. One per scene, reached through `instance`.
#include <vector>

#include "cubegame/CubeAttribute.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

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

    // Adds score (may be negative) to the score, the shown count running to the new total over
    // 0.5 s. A change while the count still runs adds to the total it was heading for. The name is
    // kept as the game's interface spells it: it does not set the text.
    void UpdateScoreText(int score);
    void TipTextVisible(bool visible);
    // The score of the game: the total the count is heading for, not the number shown mid-count.
    int GetCurrentScore() const { return _scoreTotal; }
    // The number the count shows now.
    int shownScore() const { return _currentScore; }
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
    int _scoreTotal = 0;
    engine::Tween _scoreCount;
};

}  // namespace cubegame
