/*
 * Runs the end of a game as a timed chain: OnEnable resets the panel and waits, Reveal fills in
 * the scores and fades the graphics in, and the buttons appear when that fade completes. The
 * player then either continues by watching a rewarded video, whose result returns through the
 * notification centre, or starts over through CloseEvent. _isViewAd ties such a result to a
 * request made by this panel, and UIManager's isAgain remembers that the continue has been used.
 * Handles to the timed steps are kept so that a new opening can cancel those of the last.
 */
#include "cubegame/panels/EndPanel.h"

#include <string>

#include <nlohmann/json.hpp>

#include "cubegame/EndLine.h"
#include "cubegame/InputManager.h"
#include "cubegame/Memento.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "cubegame/panels/RewardPanel.h"
#include "cubegame/panels/TapRelease.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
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
namespace {

using services::Language;
using services::LanguageKey;

constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A missing button, caption child or text component leaves the caption as the scene has it.
void Caption(engine::Button* button, std::string_view key) {
    if (!button) return;
    engine::SceneObject* child = button->gameObject().Find(EndPanel::kCaptionName);
    if (auto* text = child ? child->GetComponent<engine::Text>() : nullptr)
        text->text = Language::GetNativeLanguage(key);
}

void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// A colour tween of a graphic, which stops quietly if the graphic's object goes.
template <class G>
engine::Tween Fade(engine::Tweens& tweens, G* graphic, const glm::vec4& to, float seconds) {
    // A null graphic still gives a tween of full length that writes nothing, so the later steps of
    // a sequence keep their timing.
    engine::Ref<G> ref(graphic);
    engine::Tween tween = tweens.Color([ref] { return ref ? ref->color : kClear; },
                                       [ref](const glm::vec4& c) {
                                           if (ref) ref->color = c;
                                       },
                                       to, seconds);
    if (graphic) tween.SetTarget(graphic->gameObject());
    return tween;
}

}  // namespace

void EndPanel::Awake() {
    // The colours the scene gave: each opening fades back to these. Kept from the first opening
    // on, so that a reveal cut short can never leave them transparent for good.
    if (auto* bg = _data.bg.get()) _bgColor = bg->color;
    if (auto* best = _data.bestScoreText.get()) _bestScoreColor = best->color;
    if (auto* current = _data.currentScoreText.get()) _currentScoreColor = current->color;
}

void EndPanel::OnEnable() {
    // The texts stay empty through the wait, so that scores of an earlier opening are not shown;
    // Reveal writes the new ones.
    if (auto* t = _data.bestScoreText.get()) t->text.clear();
    if (auto* t = _data.currentScoreText.get()) t->text.clear();
    _inputManager = engine::Ref<InputManager>(world().FindObjectOfType<InputManager>());
    if (UIManager* ui = UIManager::instance.get()) ui->isVisiblePanel = true;
    // Hidden until the fade completes, so neither button can be pressed while the reveal is under
    // way.
    SetButtonsShown(false, false);
    // The captions follow what the buttons do, not their names: againBtn carries on with the
    // present game, and closeBtn begins a new one.
    Caption(_data.againBtn.get(), LanguageKey::Game_Continue);
    Caption(_data.closeBtn.get(), LanguageKey::Game_Again);
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{
             _data.currentScoreText.get(), _data.bestScoreText.get(), _data.bg.get(),
             _data.img2048.get()}) {
        // Awake has stored the scene's colours by now. Reading them after this point would yield
        // transparent ones.
        if (g) g->color = kClear;
    }
    // The win effect comes at 2.6 s; one left shown by a continue (it lies inside this panel,
    // hidden with it) is put away first, so that it starts afresh then.
    if (auto* effect = _data.winEffect.get(); effect && effect->activeSelf())
        effect->SetActive(false);

    // All three steps are cancelled, because a panel closed and opened again in mid-reveal would
    // otherwise have two chains writing the same colours and buttons.
    _reveal.Kill();
    _fade.Kill();
    _winEffectDelay.Kill();
    auto& tweens = engine::Tweens::Install(world());
    // The callbacks hold a reference instead of a bare pointer, so a step that completes after the
    // panel has gone does nothing.
    engine::Ref<EndPanel> self(*this);
    _reveal = tweens.CreateSequence()
                  .AppendInterval(kRevealDelay)
                  .SetTarget(gameObject())
                  .OnComplete([self] {
                      if (self) self->Reveal();
                  });
    if (auto* tip = _data.adTipText.get())
        tip->text = Language::GetNativeLanguage(LanguageKey::AdContinue);
    if (auto* sound = services::SoundManager::instance.get()) {
        sound->Stop();
        sound->Play("Success", 1.0f);
    }
}

void EndPanel::Reveal() {
    const auto* prefs = world().FindService<engine::Preferences>();
    // Without a preferences service, or before any best score is stored, the panel shows 0.
    const int best = prefs ? prefs->GetInt(UIManager::kBestScoreKey, 0) : 0;
    const UIManager* ui = UIManager::instance.get();
    if (auto* t = _data.bestScoreText.get())
        t->text =
            Language::GetNativeLanguage(LanguageKey::Mini_BestScore) + " : " + std::to_string(best);
    if (auto* t = _data.currentScoreText.get())
        t->text = Language::GetNativeLanguage(LanguageKey::Mini_CurrentScore) + " : " +
                  std::to_string(ui ? ui->GetCurrentScore() : 0);

    auto& tweens = engine::Tweens::Install(world());
    engine::Ref<EndPanel> self(*this);
    // The fades follow one another: background, picture, current score, best score. The buttons
    // therefore come after one kBgFadeSeconds and three kPartFadeSeconds.
    _fade = tweens.CreateSequence()
                .Append(Fade(tweens, _data.bg.get(), _bgColor, kBgFadeSeconds))
                .Append(Fade(tweens, _data.img2048.get(), kWhite, kPartFadeSeconds))
                .Append(Fade(tweens, _data.currentScoreText.get(), _currentScoreColor,
                             kPartFadeSeconds))
                .Append(Fade(tweens, _data.bestScoreText.get(), _bestScoreColor, kPartFadeSeconds))
                .SetTarget(gameObject())
                .OnComplete([self] {
                    if (!self) return;
                    const UIManager* ui = UIManager::instance.get();
                    // One continue is offered per game: OnViewAd sets isAgain and CloseEvent
                    // clears it, so a second end of the same game shows only closeBtn. Without a
                    // UIManager both buttons are shown.
                    self->SetButtonsShown(!(ui && ui->isAgain), true);
                });
    engine::Ref<engine::SceneObject> effect = _data.winEffect;
    // Counted from the start of Reveal and running beside the fade, so changing the fade times
    // does not move the win effect.
    _winEffectDelay = tweens.CreateSequence()
                          .AppendInterval(kWinEffectDelay)
                          .SetTarget(gameObject())
                          .OnComplete([effect] {
                              if (effect) effect->SetActive(true);
                          });
}

void EndPanel::SetButtonsShown(bool again, bool close) {
    SetShown(_data.againBtn.get(), again);
    SetShown(_data.closeBtn.get(), close);
}

// The listeners are added here, which runs once, and not in OnEnable, which runs at each opening
// and would add them again, so that one tap acted several times.
void EndPanel::Start() {
    engine::Ref<EndPanel> self(*this);
    if (auto* b = _data.againBtn.get())
        b->onClick.AddListener([self] {
            if (self) self->AgainEvent();
        });
    if (auto* b = _data.closeBtn.get())
        b->onClick.AddListener([self] {
            if (self) self->CloseEvent();
        });
    auto& bus = Notification::NotificationCenter::Default();
    // The handlers capture this directly and stay registered while the panel is hidden. OnDestroy
    // must remove both under the same keys and owner, or the centre would call into a destroyed
    // panel.
    bus.Register(services::NotificationKey::ViewRewardAd, this,
                 [this](const Notification::NotificationMessage& msg) { OnViewAd(msg); });
    bus.Register(services::NotificationKey::ViewRewardAdFailed, this,
                 [this](const Notification::NotificationMessage&) { OnViewAdFailed(); });
}

void EndPanel::OnDestroy() {
    auto& bus = Notification::NotificationCenter::Default();
    bus.RemoveRegister(services::NotificationKey::ViewRewardAd, this);
    bus.RemoveRegister(services::NotificationKey::ViewRewardAdFailed, this);
}

void EndPanel::AgainEvent() {
    if (_isViewAd) return;
    // Raised before the video is asked for, so that a second tap is ignored and a result is
    // recognised even if it arrives during the call.
    _isViewAd = true;
    const auto& rewarded = platform::AdmobManager::instance().rewardedAd;
    if (rewarded && rewarded->IsLoaded()) {
        platform::AdsManager::PlayRewardVideoAd();
        return;
    }
    // No video is ready: the tip is shown instead, and the flag drops at once so that the button
    // can be tried again.
    if (auto* tip = _data.adTip.get()) tip->SetActive(true);
    _isViewAd = false;
}

void EndPanel::OnViewAd(const Notification::NotificationMessage& msg) {
    const bool* viewed = msg.Expect<bool>("EndPanel");
    // A result that arrives while the flag is down belongs to a request from elsewhere and changes
    // nothing here. A video not watched to its reward only lowers the flag, and the panel stays
    // open.
    if (_isViewAd && viewed && *viewed) {
        gameObject().SetActive(false);
        if (UIManager* ui = UIManager::instance.get()) ui->isVisiblePanel = false;
        // This call and the isAgain flag come before SaveGame, so the save is taken after both
        // have had their effect.
        if (EndLine* line = world().FindObjectOfType<EndLine>()) line->DestroyTriggerCube();
        if (UIManager* ui = UIManager::instance.get()) ui->isAgain = true;
        if (Stage* stage = world().FindObjectOfType<Stage>()) stage->SaveGame();
    }
    _isViewAd = false;
}

void EndPanel::OnViewAdFailed() {
    if (!_isViewAd) return;
    // The video will not play: the button works again, and the player learns why nothing came.
    _isViewAd = false;
    if (auto* tip = _data.adTip.get()) tip->SetActive(true);
}

void EndPanel::CloseEvent() {
    IgnoreReleaseOfThisTap(world());
    // Deactivating the panel does not destroy it, so the references in _data can still be used by
    // the steps below.
    gameObject().SetActive(false);
    Stage* stage = world().FindObjectOfType<Stage>();
    if (stage) stage->ReloadGame();
    UIManager* ui = UIManager::instance.get();
    // The score is handed over as a change and not as a new value: a score of 340 is cancelled
    // with -340.
    if (ui) ui->UpdateScoreText(-ui->GetCurrentScore());
    platform::AdsManager::PlayInterstitial();
    if (auto* effect = _data.winEffect.get()) effect->SetActive(false);
    if (auto* sound = services::SoundManager::instance.get()) sound->Play("BGM", 1.0f);
    if (auto* reward = _data.rewardPanel.get()) reward->Init();
    if (ui) ui->isAgain = false;
    if (EndLine* line = EndLine::instance.get()) line->SetInit();
    // Clearing comes after the stage reload and the score reset, so anything those steps may store
    // is cleared as well.
    if (auto* prefs = world().FindService<engine::Preferences>()) Memento(*prefs).Clear();
}

void EndPanel::Describe(nlohmann::ordered_json& state) const {
    state["isViewAd"] = _isViewAd;
}

}  // namespace cubegame
