#pragma once
// The scene "Plozar", the cube game: a walled box seen from behind the launch line, the launch
// marker, the end line, the stage with its templates and colours, the canvas with the score and
// the panels. Positions (world units, z away from the player):
//   launch line z = 0 ("ItemPos"), end line z = 5, the box from z = 5 to the far wall at z = 37,
//   inner width 12 (x from -6 to 6), floor top at y = 0; the deep part lies beyond z = 21.
namespace engine {
class World;
}

namespace app {

inline constexpr const char* kPlozarScene = "Plozar";

namespace plozar {
inline constexpr float kLaunchZ = 0.0f;
inline constexpr float kEndLineZ = 5.0f;
inline constexpr float kFarWallZ = 37.0f;
inline constexpr float kHalfWidth = 6.0f;
inline constexpr float kArrangementZ = 26.0f;
}  // namespace plozar

void BuildPlozarScene(engine::World& world);

}  // namespace app
