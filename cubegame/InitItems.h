#pragma once
// InitItems: the entrance of an opening arrangement. Its cubes hang 20 units up, drop into place
// one after another with a bounce, a thud and a short vibration, and are then handed to the
// physics; at that moment the action the stage gave runs (it puts the shooting cube on the line).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace cubegame {

class InitItems : public engine::Component {
public:
    explicit InitItems(std::vector<engine::Ref<engine::SceneObject>> items = {})
        : items(std::move(items)) {}

    std::vector<engine::Ref<engine::SceneObject>> items;
    bool isShowing = false;

    // Replaces any earlier action; it runs once, at the end of the entrance. The name is kept as
    // the game's interface spells it.
    void SetAnimEndCallBack(std::function<void()> action) { _action = std::move(action); }

    void Start() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void Completion();

    std::function<void()> _action;
};

}  // namespace cubegame
