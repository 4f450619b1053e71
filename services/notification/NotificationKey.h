#pragma once
// The names of the events on the bus. Posters and listeners use these, never spelled-out strings.
#include <string_view>

namespace services {

struct NotificationKey {
    // A rewarded advertisement ended; the payload is a bool (true: the reward was earned).
    static constexpr std::string_view ViewRewardAd = "ViewAd";
    // A loaded rewarded advertisement could not be shown, so no "ViewAd" follows; the payload is
    // the network's message (a std::string). Panels waiting for "ViewAd" give up on hearing it.
    static constexpr std::string_view ViewRewardAdFailed = "ViewAdFailed";
    static constexpr std::string_view UserDataReload = "UserDataReload";
    // A full-screen video ended; the payload is a bool.
    static constexpr std::string_view ViewFullScreenAd = "EnergyRecovery";
    // The win celebration is shown; no payload.
    static constexpr std::string_view Win = "Win";
};

}  // namespace services
