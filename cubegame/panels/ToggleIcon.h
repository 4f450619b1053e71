#pragma once
// ToggleIcon: the picture on a switch that says what it switches and whether it is on: the on
// icon while its toggle is on, the off icon otherwise. It listens to the toggle, so it follows a
// tap and a panel putting the switch in the state of its flag alike, and it looks again each time
// it is enabled, so a state set quietly (without telling listeners) while it was hidden shows too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace cubegame {

class ToggleIcon : public engine::Component {
public:
    struct SceneData {
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Image> image;
        std::string onSprite;
        std::string offSprite;
    };

    explicit ToggleIcon(SceneData data) : _data(std::move(data)) {}

    // The sprite the icon should show for the toggle's state now.
    const std::string& SpriteFor(bool on) const { return on ? _data.onSprite : _data.offSprite; }
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    SceneData _data;
    engine::ListenerId _listener = 0;
};

}  // namespace cubegame
