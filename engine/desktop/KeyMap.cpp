/*
 * Translates letters by their offset from A and a few other keys case by case, giving Key::None
 * for the rest.
 */
#include "engine/desktop/KeyMap.h"

#include <SDL_scancode.h>

namespace engine::desktop {

Key KeyFromScancode(int scancode) {
    // Relies on Key listing A to Z without gaps, as SDL does: the scancode of C is two past A and
    // gives Key::A plus 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_F11:
            return Key::F11;
        default:
            return Key::None;
    }
}

}  // namespace engine::desktop
