#pragma once
// The state of a run as one JSON object: scene, frame, time, every object (path, activity, world
// pose, components and what they describe), every preference, every log line.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
class Preferences;
}  // namespace engine

namespace app {

nlohmann::ordered_json BuildStateDump(const engine::World& world, const engine::Preferences* prefs);
// Writes the dump; an error text when the file cannot be written.
std::string WriteStateDump(const engine::World& world, const engine::Preferences* prefs,
                           const std::string& path);

}  // namespace app
