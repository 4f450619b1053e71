#pragma once
// The program: reads the command line, builds the world with its services and scenes, and runs the
// main loop on a backend (headless now; the desktop window behind the same interface).
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Every scene the program can load, by name.
void RegisterScenes(engine::World& world);

// Exit codes: 0 done, 1 cannot run here (no display), 2 bad command line or script,
// 3 a script command failed during the run.
int RunApplication(const std::vector<std::string>& args);

}  // namespace app
