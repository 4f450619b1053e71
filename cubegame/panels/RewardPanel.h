#pragma once
// RewardPanel: celebrates a new record cube. Every merge offers it the new cube; it pops up when
// the number is above every number celebrated so far in this game (the first threshold is 256),
// with the cube's colour and name and the sound "GetNew", and asks for an interstitial half a
// second later. Its advertisement button plays a rewarded video; its close button gives the
// board back.
//
// When no rewarded video is loaded the advertisement button opens the ad tip window instead and
// stays usable, and a video that fails to show ("ViewAdFailed") frees it too: the network would
// send no "ViewAd" in either case, and the button would ignore every later click.
#include "engine/core/Ref.h"
#include "services/window/BaseWindow.h"

#include "cubegame/CubeAttribute.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace cubegame {

class RewardPanel : public services::BaseWindow {
public:
    static constexpr int kFirstThreshold = 256;
    static constexpr float kInterstitialDelay = 0.5f;
    static constexpr const char* kCaptionName = "Text";

    struct SceneData {
        engine::Ref<engine::SceneObject> endPanel;
        engine::Ref<engine::Text> descText;
        engine::Ref<engine::Image> numImgBg;
        engine::Ref<engine::Button> adBtn;
        engine::Ref<engine::Button> closeBtn;
        engine::Ref<engine::Text> numberText;
        engine::Ref<engine::SceneObject> adTip;
    };

    explicit RewardPanel(SceneData data) : _data(std::move(data)) {}

    // Offers the panel the cube a merge just made.
    void Reload(const CubeAttribute& cubeAttribute);
    // The threshold goes back to 256.
    void Init() { _hightMerge = kFirstThreshold; }
    void AdBtnEvent();
    void CloseBtnEvent();

    bool isViewAd() const { return _isViewAd; }
    // The highest number celebrated so far (0 before the first offer; it counts as 256).
    int hightMerge() const { return _hightMerge; }

    void Start() override;
    void OnDisable() override { Hide(false); }
    void OnDestroy() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    SceneData _data;
    bool _isViewAd = false;
    int _hightMerge = 0;  // the name is kept as the game's interface spells it
};

}  // namespace cubegame
