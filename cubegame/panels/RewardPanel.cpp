/*
 * Turns a merge's record into a popup and runs its two buttons. An offer that passes the checks
 * raises the threshold, marks the board as covered, shows the window and schedules an
 * interstitial; closing uncovers the board again. The advertisement button sets a waiting flag
 * that blocks further clicks until a notification reports how the video ended.
 */
#include "cubegame/panels/RewardPanel.h"

#include <nlohmann/json.hpp>

#include "cubegame/UIManager.h"
#include "cubegame/panels/TapRelease.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"
#include "services/sound/SoundManager.h"

namespace cubegame {

void RewardPanel::Reload(const CubeAttribute& cubeAttribute) {
    // Zero means nothing was offered yet. The test below is strict, so from 256 a cube of 256 is
    // refused, 512 opens the panel, and a second 512 is refused.
    if (_hightMerge == 0) _hightMerge = kFirstThreshold;
    const engine::SceneObject* endPanel = _data.endPanel.get();
    // An offer turned down because a panel is open or moving leaves the threshold alone, so a
    // later merge to the same number can still be celebrated.
    if (_hightMerge >= cubeAttribute.number || gameObject().activeSelf() || isAniming ||
        (endPanel && endPanel->activeSelf()))
        return;
    if (auto* sound = services::SoundManager::instance.get()) sound->Play("GetNew", 1.0f);
    if (auto* bg = _data.numImgBg.get()) bg->color = cubeAttribute.color;
    if (UIManager* ui = UIManager::instance.get()) ui->isVisiblePanel = true;
    _hightMerge = cubeAttribute.number;
    if (auto* t = _data.numberText.get()) t->text = cubeAttribute.name;
    gameObject().SetActive(true);
    Show();
    auto& tweens = engine::Tweens::Install(world());
    tweens.CreateSequence()
        .AppendInterval(kInterstitialDelay)
        .SetTarget(gameObject())
        .OnComplete([] { platform::AdsManager::PlayInterstitial(); });
}

void RewardPanel::Start() {
    auto& bus = Notification::NotificationCenter::Default();
    bus.Register(services::NotificationKey::ViewRewardAd, this,
                 [this](const Notification::NotificationMessage& msg) {
                     // The value is not used: either outcome ends the wait and frees the
                     // advertisement button.
                     msg.Expect<bool>("RewardPanel");
                     _isViewAd = false;
                 });
    bus.Register(services::NotificationKey::ViewRewardAdFailed, this,
                 [this](const Notification::NotificationMessage&) {
                     // The failure event is shared between panels, so the waiting flag tells
                     // whether this panel asked for the video; without the check its tip would
                     // open for another's.
                     if (!_isViewAd) return;  // another panel's video
                     _isViewAd = false;
                     if (auto* tip = _data.adTip.get()) tip->SetActive(true);
                 });
    engine::Ref<RewardPanel> self(*this);
    if (auto* b = _data.adBtn.get())
        b->onClick.AddListener([self] {
            if (self) self->AdBtnEvent();
        });
    if (auto* b = _data.closeBtn.get()) {
        b->onClick.AddListener([self] {
            if (self) self->CloseBtnEvent();
        });
        engine::SceneObject* child = b->gameObject().Find(kCaptionName);
        if (auto* caption = child ? child->GetComponent<engine::Text>() : nullptr)
            caption->text = services::Language::GetNativeLanguage(services::LanguageKey::Continue);
    }
    if (auto* t = _data.descText.get())
        t->text = services::Language::GetNativeLanguage(services::LanguageKey::GetCube);
}

void RewardPanel::OnDestroy() {
    // The bus handlers capture the bare pointer, unlike the button handlers with their checked
    // Ref, so they must be removed before the panel is gone.
    auto& bus = Notification::NotificationCenter::Default();
    bus.RemoveRegister(services::NotificationKey::ViewRewardAd, this);
    bus.RemoveRegister(services::NotificationKey::ViewRewardAdFailed, this);
}

void RewardPanel::AdBtnEvent() {
    if (_isViewAd) return;
    const auto& rewarded = platform::AdmobManager::instance().rewardedAd;
    if (!(rewarded && rewarded->IsLoaded())) {
        // Nothing to play, and so no "ViewAd" to wait for: say so, and keep the button usable.
        if (auto* tip = _data.adTip.get()) tip->SetActive(true);
        return;
    }
    // Set before the play call, so that an outcome arriving during that call clears the flag
    // instead of being overwritten by it.
    _isViewAd = true;
    platform::AdsManager::PlayRewardVideoAd();
}

void RewardPanel::CloseBtnEvent() {
    IgnoreReleaseOfThisTap(world());
    gameObject().SetActive(false);
    if (UIManager* ui = UIManager::instance.get()) ui->isVisiblePanel = false;
}

void RewardPanel::Describe(nlohmann::ordered_json& state) const {
    state["isViewAd"] = _isViewAd;
    state["hightMerge"] = _hightMerge;
    state["isAniming"] = isAniming;
}

}  // namespace cubegame
