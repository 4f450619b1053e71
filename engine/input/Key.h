#pragma once
// Keys the game and the script driver know, with their names as scripts spell them.
#include <optional>
#include <string_view>

namespace engine {

enum class Key : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Enter,
    Space,
    F11,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A".."Z" (either case), "Left", "Right", "Up", "Down", "Escape", "Enter", "Space", "F11".
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace engine
