#pragma once
// MainPanel: the mode menu's panel. It puts the banner up when the menu first shows (the one the
// ad wrapper already holds, or a new request when there is none) and loads the mode the player
// picks, asking for an interstitial on the way in.
#include <string_view>

#include "engine/core/Component.h"

namespace cubegame {

class MainPanel : public engine::Component {
public:
    // Loads the named scene in place of the menu, then asks for an interstitial. The name is kept
    // as the game's interface spells it.
    void ReloadModel(std::string_view scene);

    void Start() override;
};

}  // namespace cubegame
