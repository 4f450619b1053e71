/*
 * Checks once, on waking, whether the card's scene can be loaded, and shows the play button or the
 * notice to match. Card and play button share one handler, so both centre the card first and load
 * only when it is centred.
 */
#include "cubegame/panels/ModeCard.h"

#include <nlohmann/json.hpp>

#include "cubegame/effects/CenterOnChild.h"
#include "cubegame/panels/MainPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace cubegame {

void ModeCard::Awake() {
    _available = world().HasScene(_data.scene);
    engine::Ref<ModeCard> self(*this);
    const auto choose = [self] {
        if (self) self->Choose();
    };
    if (auto* card = gameObject().GetComponent<engine::Button>()) card->onClick.AddListener(choose);
    if (engine::Button* play = _data.playButton.get()) {
        play->onClick.AddListener(choose);
        play->gameObject().SetActive(_available);
    }
    if (engine::SceneObject* notice = _data.notice.get()) notice->SetActive(!_available);
    if (engine::SceneObject* playable = _data.playable.get()) playable->SetActive(_available);
}

void ModeCard::Choose() {
    // Two taps in one frame start one load and ask for one interstitial.
    if (world().sceneLoadPending()) return;
    // With no carousel set, the centring step is skipped and a tap goes straight on to loading.
    if (CenterOnChild* carousel = _data.carousel.get();
        carousel && carousel->CurCenterChildItem() != &gameObject()) {
        carousel->CenterOn(static_cast<int>(transform().GetSiblingIndex()));
        return;
    }
    MainPanel* panel = _data.panel.get();
    // An unavailable card can still be centred by a tap; it stops only here.
    if (!_available || !panel) return;
    panel->ReloadModel(_data.scene);
}

void ModeCard::Describe(nlohmann::ordered_json& state) const {
    state["scene"] = _data.scene;
    state["available"] = _available;
}

}  // namespace cubegame
