#pragma once
// The scene "Boot", which the program opens first. Its boot component starts the advertisements,
// logs the login and loads the cube game in its place. It also makes the objects that live for
// the whole run, each kept across scene loads: the sound service, the backend component and the
// two objects the phone's native part calls by name ("SystemCallback", "IOSCallBack"). Loaded
// again, it makes none of these twice.
namespace engine {
class World;
}

namespace app {

inline constexpr const char* kBootScene = "Boot";

void BuildBootScene(engine::World& world);

}  // namespace app
