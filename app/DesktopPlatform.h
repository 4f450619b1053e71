#pragma once
// The desktop's stand-ins for the phone's platform services, for one run of the program: the
// simulated ad network (attached to the advertisement wrapper, its events handed to the world's
// main thread), the analytics file in the data folder and the activity that answers the native
// bridge. Leaving detaches all three, so nothing of the run outlives its world. Starting them is
// the boot scene's work. Also carries out the script's `ad` commands.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ActivityInstall.h"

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

    // `ad close`, `ad fill KIND on|off`, `ad fail-show on|off`, `ad show KIND`; an error text
    // when it cannot be done.
    std::string ScriptAd(const ScriptCommand& command);

    platform::SimulatedAdNetwork& network() { return *_network; }

private:
    std::shared_ptr<platform::SimulatedAdNetwork> _network;
    std::shared_ptr<platform::FileAnalytics> _analytics;
    std::shared_ptr<platform::Analytics> _previousAnalytics;
    platform::ActivityInstall _activity;
};

}  // namespace app
