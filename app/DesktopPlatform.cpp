/*
 * Points the process-wide ad and analytics singletons at this run's objects in the constructor and
 * undoes that in the destructor. Script commands then reach the simulated network by two routes:
 * close, fail-show and fill act on it directly, while show goes through AdsManager. ScriptAd
 * reports through its string, where empty means the command was carried out.
 */
#include "app/DesktopPlatform.h"

#include "app/Script.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/desktop/AdSimulationSettings.h"
#include "platform/desktop/DesktopActivity.h"
#include "platform/desktop/FileAnalytics.h"
#include "platform/desktop/SimulatedAdNetwork.h"

namespace app {

DesktopPlatform::DesktopPlatform(engine::World& world, const std::filesystem::path& dataDir)
    : _network(std::make_shared<platform::SimulatedAdNetwork>(
          world, platform::AdSimulationSettings::Load(dataDir))),
      _analytics(std::make_shared<platform::FileAnalytics>(dataDir)),
      _activity(std::make_shared<platform::DesktopActivity>(world)) {
    platform::AdmobManager::instance().Attach(_network, world.mainThreadQueue());
    _previousAnalytics = platform::Analytics::Install(_analytics);
    // One line says that the data folder cannot be written; the events need not say it again.
    if (const auto* prefs = world.FindService<engine::Preferences>(); prefs && !prefs->persisted())
        _analytics->SetFolderFailureReported();
}

DesktopPlatform::~DesktopPlatform() {
    // The ad wrapper is left with no network, while analytics gets back whatever was installed
    // before. This runs before the members are destroyed, so the objects still exist while they
    // are being detached.
    platform::AdmobManager::instance().Attach(nullptr, nullptr);
    platform::Analytics::Install(std::move(_previousAnalytics));
}

std::string DesktopPlatform::ScriptAd(const ScriptCommand& command) {
    const std::string& action = command.text;
    // The actions close and fail-show are handled before the kind lookup, because the script
    // parser leaves arg empty for them.
    if (action == "close") {
        if (!_network->CloseShowing()) return "ad close: no full-screen advertisement is showing";
        return {};
    }
    if (action == "fail-show") {
        _network->SetFailShow(command.flag);
        return {};
    }
    const auto kind = platform::AdKindFromName(command.arg);
    // From here on a kind is required, so an unknown kind is reported even when the action is
    // unknown too.
    if (!kind) return "ad " + action + ": unknown kind '" + command.arg + "'";
    if (action == "fill") {
        _network->SetFill(*kind, command.flag);
        return {};
    }
    if (action == "show") {
        // What the game's callers do: the panels ask the facade, never the network.
        switch (*kind) {
            case platform::AdKind::Banner:
                platform::AdsManager::PlayBanner();
                break;
            case platform::AdKind::Interstitial:
                platform::AdsManager::PlayInterstitial();
                break;
            case platform::AdKind::Rewarded:
                platform::AdsManager::PlayRewardVideoAd();
                break;
        }
        return {};
    }
    return "ad: unknown action '" + action + "'";
}

}  // namespace app
