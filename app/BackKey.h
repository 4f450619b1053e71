#pragma once
// BackKey: Escape on the desktop does what a phone's back key does. In a game mode it takes that
// mode's own way back to the menu (the same button a player would press, so the mode saves or
// stops what it must); in the menu it ends the program, which then loses focus and saves as a
// closed window does. While a full-screen advertisement covers the game the key waits, as the
// game's other keys do. One for the program, kept across scene loads.
#include <string_view>

#include "engine/core/Component.h"

namespace app {

class BackKey : public engine::Component {
public:
    // The button by which a mode's scene returns to the menu; none for other scenes.
    static std::string_view WayBack(std::string_view scene);

    // What Escape does now.
    void Back();

    void Update() override;
};

}  // namespace app
