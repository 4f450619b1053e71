#pragma once
// Plays a checked script into a running world, one step before each frame. Input commands take
// effect in the frame that follows them and each takes a frame of its own, so "press" followed by
// "release" is a press in one frame and a release in the next, as a finger would do it. A "load"
// takes the frame at whose end the scene changes, so the command after it meets the new scene.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/Script.h"
#include "engine/input/Key.h"

namespace engine {
class World;
class Input;
}  // namespace engine

namespace app {

class ScriptPlayer {
public:
    // Outside actions; each returns an error text, empty on success.
    struct Hooks {
        std::function<std::string(const std::string& file)> dump;
        std::function<std::string(const std::string& file)> screenshot;
        std::function<std::string(const std::string& path)> click;
        std::function<std::string(const std::string& path, bool on)> toggle;
        std::function<std::string(const ScriptCommand& command)> ad;
    };
    enum class Status { Running, Finished, Failed };

    ScriptPlayer(std::vector<ScriptCommand> commands, engine::World& world, engine::Input& input,
                 Hooks hooks);

    // Carries out what is due before the next frame. Finished: nothing is left, run no more frames.
    Status BeforeFrame();
    const std::string& error() const { return _error; }

private:
    bool Execute(const ScriptCommand& cmd);  // true when the command takes this frame
    Status Fail(const ScriptCommand& cmd, const std::string& why);

    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
    engine::World* _world;
    engine::Input* _input;
    Hooks _hooks;
    std::string _error;
    double _resumeAt = -1.0;
    long long _resumeFrame = -1;
    engine::Key _keyToRelease = engine::Key::None;
    struct Swipe {
        bool active = false;
        glm::vec2 from{0.0f}, to{0.0f};
        double start = 0.0, seconds = 0.0;
    } _swipe;
};

}  // namespace app
