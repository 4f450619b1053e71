#pragma once
// The scene "Lab", a developer's workbench for the utility library and the camera helper, reached
// with `load Lab` (it is not in the player's menu). An orthographic camera looks straight down on
// the x-z plane and pans and zooms (edges, W A S D, wheel). On the ground a 24 x 20 path-finding
// grid of 1-unit nodes is drawn with its obstacles (boxes, a ball, a log, a wedge given by its
// mesh) and the last path found; three units walk A* paths to wherever the pointer presses. Beside
// the grid two meshes prepared for wireframe drawing spin, and the frame rate shows along the top.
// It is laid out for a landscape window (say --size 1280x1024, where all of it shows at once); a
// narrower one shows a part, and the pan reaches the rest.
#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kLabScene = "Lab";
inline constexpr glm::vec4 kLabBackground{0.10f, 0.12f, 0.16f, 1.0f};
inline constexpr int kLabUnwalkableLayer = 8;

namespace lab {
inline constexpr float kGridWidth = 24.0f;  // along x, centred on the origin
inline constexpr float kGridDepth = 20.0f;  // along z
inline constexpr float kNodeRadius = 0.5f;
}  // namespace lab

void BuildLabScene(engine::World& world);

}  // namespace app
