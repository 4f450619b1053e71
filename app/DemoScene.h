#pragma once
// A small demonstration scene, "Demo": something that moves, something that answers the pointer and
// the keys, a preference that counts, so that the loop, scripts and dumps have something to show
// before the game's own scenes exist.
namespace engine {
class World;
}

namespace app {

inline constexpr const char* kDemoScene = "Demo";
void BuildDemoScene(engine::World& world);

}  // namespace app
