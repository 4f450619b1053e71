#pragma once
// SetPanel: the settings of the cube game. Three switches are views of flags held elsewhere —
// music (SoundManager.isBGMMute), sound effects (SoundManager.isSoundMute) and vibration
// (Common.isVibration) — none of them stored, so each launch starts with all on. A new-game button
// deals afresh (keeping the continue already used, the saved game and the reward threshold) and a
// close button gives the board back. Each opening asks for an interstitial.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace cubegame {

class SetPanel : public engine::Component {
public:
    static constexpr float kStartDelay = 2.0f;
    static constexpr const char* kCaptionName = "Text";
    static constexpr const char* kLabelName = "Label";

    struct SceneData {
        engine::Ref<engine::Button> quitButton;
        engine::Ref<engine::Button> againButton;
        engine::Ref<engine::Toggle> vibrationToggle;
        engine::Ref<engine::Toggle> soundToggle;
        engine::Ref<engine::Toggle> musicToggle;
    };

    explicit SetPanel(SceneData data) : _data(std::move(data)) {}

    void AgainEvent();
    void QuitEvent();
    void VibrationEvent(bool toggle);
    void SoundEvent(bool toggle);
    void MusicEvent(bool toggle);

    void Start() override;
    void OnEnable() override;

private:
    SceneData _data;
};

}  // namespace cubegame
