#pragma once
// The cube game's panels on its canvas: the settings button (top right: the top left is kept for
// a way back to the menu), the end panel with the win effect inside it, the reward panel, the
// settings panel and the ad tip window, in that drawing order. Their captions come from the
// language table; the rows of the settings mirror for a right-to-left language.
//
// Paths: Canvas/SetBtn; Canvas/EndPanel/{AgainBtn,CloseBtn,WinEffect}; Canvas/RewardPanel/window/
// {AdBtn,CloseBtn}; Canvas/SetPanel/{MusicToggle,SoundToggle,VibrationToggle,AgainBtn,QuitBtn};
// Canvas/AdTipWindow/window/CloseBtn.
namespace engine {
class Transform;
}

namespace app {

void BuildPlozarPanels(engine::Transform& canvas);

}  // namespace app
