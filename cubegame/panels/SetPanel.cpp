/*
 * Connects the settings widgets to flags that live in the sound manager and in Common. At start it
 * adds the listeners, then sets each switch from its flag and fills in the captions; from then on
 * a switch change writes its flag directly. Opening the panel marks the board as covered, closing
 * it lifts the mark, and a new game holds the input back for a moment while the stage is dealt
 * again.
 */
#include "cubegame/panels/SetPanel.h"

#include <string_view>

#include "cubegame/InputManager.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "cubegame/panels/TapRelease.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/ads/AdsManager.h"
#include "services/common/Common.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "services/sound/SoundManager.h"

namespace cubegame {
namespace {

using services::LanguageKey;

// A missing widget, child or Text component leaves the caption as the scene set it.
void Caption(engine::Component* widget, const char* child, std::string_view key) {
    if (!widget) return;
    engine::SceneObject* obj = widget->gameObject().Find(child);
    if (auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr)
        text->text = services::Language::GetNativeLanguage(key);
}

}  // namespace

void SetPanel::Start() {
    engine::Ref<SetPanel> self(*this);
    if (auto* b = _data.againButton.get())
        b->onClick.AddListener([self] {
            if (self) self->AgainEvent();
        });
    if (auto* b = _data.quitButton.get())
        b->onClick.AddListener([self] {
            if (self) self->QuitEvent();
        });
    if (auto* t = _data.vibrationToggle.get())
        t->onValueChanged.AddListener([self](bool on) {
            if (self) self->VibrationEvent(on);
        });
    if (auto* t = _data.soundToggle.get())
        t->onValueChanged.AddListener([self](bool on) {
            if (self) self->SoundEvent(on);
        });
    if (auto* t = _data.musicToggle.get())
        t->onValueChanged.AddListener([self](bool on) {
            if (self) self->MusicEvent(on);
        });

    const services::SoundManager* sound = services::SoundManager::instance.get();
    // The sound flags say muted while the switches say on, hence the negation both here and in the
    // handlers: isSoundMute false shows the switch on, and switching it off writes true.
    if (auto* t = _data.soundToggle.get(); t && sound) t->SetIsOn(!sound->isSoundMute);
    if (auto* t = _data.musicToggle.get(); t && sound) t->SetIsOn(!sound->isBGMMute());
    if (auto* t = _data.vibrationToggle.get()) t->SetIsOn(services::Common::isVibration);

    Caption(_data.againButton.get(), kCaptionName, LanguageKey::Game_Again);
    // This button only closes the panel and returns to the running game, which is why it reads
    // Continue.
    Caption(_data.quitButton.get(), kCaptionName, LanguageKey::Continue);
    Caption(_data.vibrationToggle.get(), kLabelName, LanguageKey::Vibration);
    Caption(_data.musicToggle.get(), kLabelName, LanguageKey::Music);
    Caption(_data.soundToggle.get(), kLabelName, LanguageKey::Sound);
}

void SetPanel::OnEnable() {
    if (UIManager* ui = UIManager::instance.get()) ui->isVisiblePanel = true;
    platform::AdsManager::PlayInterstitial();
}

void SetPanel::QuitEvent() {
    IgnoreReleaseOfThisTap(world());
    gameObject().SetActive(false);
    if (UIManager* ui = UIManager::instance.get()) ui->isVisiblePanel = false;
}

void SetPanel::AgainEvent() {
    InputManager* input = world().FindObjectOfType<InputManager>();
    if (input) {
        engine::Ref<InputManager> ref(*input);
        // Input stays off for 2 s after the deal. The sequence is tied to the input's object, not
        // to this panel, which is switched off further down, and the Ref is checked again when the
        // delay ends.
        engine::Tweens::Install(world())
            .CreateSequence()
            .AppendInterval(kStartDelay)
            .SetTarget(input->gameObject())
            .OnComplete([ref] {
                if (ref) ref->_start = true;
            });
        input->_start = false;
        // Set whether or not a cube is aimed, unlike the helper QuitEvent uses.
        input->isIgnoreMouseUp = true;
    }
    if (Stage* stage = world().FindObjectOfType<Stage>()) stage->ReloadGame();
    gameObject().SetActive(false);
    // Passes the current score negated, read after the stage has reloaded: a score of 340 gives
    // -340.
    if (UIManager* ui = UIManager::instance.get()) ui->UpdateScoreText(-ui->GetCurrentScore());
    platform::AdsManager::PlayInterstitial();
}

void SetPanel::VibrationEvent(bool toggle) {
    services::Common::isVibration = toggle;
    // Sets the switch as well as the flag, so a direct call keeps the two in step.
    if (auto* t = _data.vibrationToggle.get()) t->SetIsOn(services::Common::isVibration);
}

void SetPanel::SoundEvent(bool toggle) {
    if (auto* sound = services::SoundManager::instance.get()) sound->isSoundMute = !toggle;
}

void SetPanel::MusicEvent(bool toggle) {
    if (auto* sound = services::SoundManager::instance.get()) sound->SetBGMMute(!toggle);
}

}  // namespace cubegame
