/*
 * Hooks a static handler to the button beside it.
 */
#include "services/sound/BtnClickSound.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "services/sound/SoundManager.h"

namespace services {

void BtnClickSound::Start() {
    // The handler captures nothing, so a click that comes after this component is gone touches no
    // dead object.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(&BtnClickSound::OnClick);
}

void BtnClickSound::OnClick() {
    if (!SoundManager::instance) {
        engine::Log::Error("Button click sound: there is no SoundManager");
        return;
    }
    SoundManager::instance->Play("btn", 1.0f);
}

}  // namespace services
