#pragma once
// The desktop's stand-ins for the phone's platform services, for one run of the program: the
// simulated ad network (attached to the advertisement wrapper, its events handed to the world's
// main thread) and the analytics file in the data folder. Leaving detaches both, so nothing of the
// run outlives its world. Also carries out the script's `ad` commands.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class World;
}
namespace platform {
class Analytics;
class FileAnalytics;
class SimulatedAdNetwork;
}  // namespace platform

namespace app {

struct ScriptCommand;

class DesktopPlatform {
public:
    DesktopPlatform(engine::World& world, const std::filesystem::path& dataDir);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // What the phone's boot does first: the advertisements start initialising and the login is
    // logged.
    void Start();

    // `ad close`, `ad fill KIND on|off`, `ad fail-show on|off`, `ad show KIND`; an error text
    // when it cannot be done.
    std::string ScriptAd(const ScriptCommand& command);

    platform::SimulatedAdNetwork& network() { return *_network; }

private:
    std::shared_ptr<platform::SimulatedAdNetwork> _network;
    std::shared_ptr<platform::FileAnalytics> _analytics;
    std::shared_ptr<platform::Analytics> _previousAnalytics;
};

}  // namespace app
