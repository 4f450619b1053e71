#pragma once
// EndPanel: closes a lost game. The end line opens it by activating its object: the music stops,
// the jingle plays, and over 3.1 s the background, the title, the two scores and the win effect
// come in; then it offers to continue once after a rewarded video (the board cleared down to the
// start's highest cubes and half of them) or to play again. The video's outcome arrives only as
// the event "ViewAd". While it is open the board takes no aim (UIManager.isVisiblePanel).
//
// A rewarded video that is loaded but then fails to show sends no "ViewAd"; the panel hears
// "ViewAdFailed" instead, takes the continue button back and tells the player no video plays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <glm/vec4.hpp>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace Notification {
class NotificationMessage;
}

namespace cubegame {

class InputManager;
class RewardPanel;

class EndPanel : public engine::Component {
public:
    static constexpr float kRevealDelay = 0.6f;
    static constexpr float kWinEffectDelay = 2.0f;  // after the reveal
    static constexpr float kBgFadeSeconds = 1.0f;
    static constexpr float kPartFadeSeconds = 0.5f;
    static constexpr const char* kCaptionName = "Text";

    // The widgets and objects the scene gives the panel.
    struct SceneData {
        engine::Ref<RewardPanel> rewardPanel;
        engine::Ref<engine::SceneObject> winEffect;
        engine::Ref<engine::Image> bg;
        engine::Ref<engine::Image> img2048;
        engine::Ref<engine::Button> againBtn;
        engine::Ref<engine::Button> closeBtn;
        engine::Ref<engine::Text> bestScoreText;
        engine::Ref<engine::Text> currentScoreText;
        engine::Ref<engine::Text> adTipText;
        engine::Ref<engine::SceneObject> adTip;
    };

    explicit EndPanel(SceneData data) : _data(std::move(data)) {}

    // Continue after a rewarded video.
    void AgainEvent();
    // Play again.
    void CloseEvent();

    bool isViewAd() const { return _isViewAd; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void Reveal();
    void OnViewAd(const Notification::NotificationMessage& msg);
    void OnViewAdFailed();
    void SetButtonsShown(bool again, bool close);

    SceneData _data;
    engine::Ref<InputManager> _inputManager;
    bool _isViewAd = false;
    glm::vec4 _bgColor{1.0f};
    glm::vec4 _bestScoreColor{1.0f};
    glm::vec4 _currentScoreColor{1.0f};
    engine::Sequence _reveal;
    engine::Sequence _fade;
    engine::Sequence _winEffectDelay;
};

}  // namespace cubegame
