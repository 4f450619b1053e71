#pragma once
// How the simulated ad network behaves: how long it takes to initialise and to load, whether each
// kind fills, how long a full-screen advertisement stays before its close button works, and what
// a watched rewarded video grants. Read from the text resource "Configs/AdNetwork", then from
// "AdNetwork.json" in the data folder, whose members override the shipped ones; a value out of
// range or of the wrong form is logged and the earlier one kept.
//
// A fill is "always", "never" or a probability from 0 to 1, drawn from the game's seeded random
// source at each load, so a run with the same seed fills the same way.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/desktop/AdKind.h"

namespace platform {

struct AdSimulationSettings {
    static constexpr std::string_view kResource = "Configs/AdNetwork";
    static constexpr std::string_view kFileName = "AdNetwork.json";
    static constexpr double kMaxSeconds = 600.0;

    double initDelay = 0.5;   // seconds of game time until the initialisation completes
    double loadDelay = 1.0;   // from a load to its loaded or failed event
    double closeDelay = 5.0;  // from a full-screen show until its close button works
    std::array<double, 3> fill{1.0, 1.0, 1.0};  // per AdKind: the chance that a load fills
    std::string rewardType = "coins";
    double rewardAmount = 1.0;

    double fillOf(AdKind kind) const { return fill[static_cast<std::size_t>(kind)]; }
    void SetFill(AdKind kind, double chance) { fill[static_cast<std::size_t>(kind)] = chance; }

    // Applies the members of one JSON object text; where names the source in the log lines.
    void Apply(std::string_view text, std::string_view where);
    // The shipped settings, then the data folder's file when there is one (an empty path skips
    // it); a missing shipped resource is an error line and leaves the defaults above.
    static AdSimulationSettings Load(const std::filesystem::path& dataDir);
};

}  // namespace platform
