/*
 * Fills in the notice's texts once and ties the animations of BaseWindow to activation. The close
 * button only deactivates the object; OnDisable then starts the closing.
 */
#include "services/window/AdTipWindow.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"

namespace services {

void AdTipWindow::SetWidgets(engine::Text* topText, engine::Text* descText,
                             engine::Button* closeButton) {
    _topText = topText;
    _descText = descText;
    _closeButton = closeButton;
}

void AdTipWindow::Start() {
    if (_descText) _descText->text = Language::GetNativeLanguage(LanguageKey::AdTip);
    if (!_closeButton) {
        engine::Log::Error("AdTipWindow on " + gameObject().Path() + " has no close button");
        return;
    }
    if (auto* caption = _closeButton->gameObject().GetComponentInChildren<engine::Text>(true)) {
        caption->text = Language::GetNativeLanguage(LanguageKey::Continue);
    }
    // The listener holds a checked handle instead of this component, so a click after the window's
    // destruction does nothing.
    engine::Ref<engine::SceneObject> window(gameObject());
    _closeButton->onClick.AddListener([window] {
        if (window) window->SetActive(false);
    });
}

void AdTipWindow::OnEnable() {
    Show();
    transform().SetAsLastSibling();
}

void AdTipWindow::OnDisable() {
    // False keeps the object when the closing ends, so the same window can open again.
    Hide(false);
}

}  // namespace services
