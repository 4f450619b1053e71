#pragma once
// A small demonstration scene, "Demo": something that moves, something that answers the pointer and
// the keys, a preference that counts, so that the loop, scripts and dumps have something to show
// before the game's own scenes exist.
#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kDemoScene = "Demo";
// The camera's background, which a window test looks for in the picture's corners.
inline constexpr glm::vec4 kDemoBackground{0.16f, 0.42f, 0.74f, 1.0f};
void BuildDemoScene(engine::World& world);

}  // namespace app
