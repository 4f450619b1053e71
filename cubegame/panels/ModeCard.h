#pragma once
// ModeCard: one game mode on the menu's carousel. Which scene it loads is set with the menu scene.
// A tap on the card, or on its play button, loads that scene through the menu panel, but only when
// the card stands in the centre: a tap on a card at the side brings it to the centre instead, so
// that the player sees which game a second tap starts. A mode
// whose scene this build does not have shows its notice instead of the play button and loads
// nothing.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace cubegame {

class CenterOnChild;
class MainPanel;

class ModeCard : public engine::Component {
public:
    struct SceneData {
        std::string scene;
        engine::Ref<MainPanel> panel;
        engine::Ref<CenterOnChild> carousel;
        engine::Ref<engine::Button> playButton;
        engine::Ref<engine::SceneObject> notice;
        // Shown only for a mode this build has (the play button's group); hidden otherwise.
        engine::Ref<engine::SceneObject> playable;
    };

    explicit ModeCard(SceneData data) : _data(std::move(data)) {}

    const std::string& scene() const { return _data.scene; }
    // The scene exists in this build.
    bool available() const { return _available; }
    // What a tap on the card or its play button does: load the scene when centred, else centre.
    void Choose();

    void Awake() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    SceneData _data;
    bool _available = false;
};

}  // namespace cubegame
