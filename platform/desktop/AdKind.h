#pragma once
// The three kinds of advertisement of the simulated network, and the states one goes through, with
// the words the dump and the script use for them.
#include <array>
#include <optional>
#include <string_view>

namespace platform {

enum class AdKind { Banner, Interstitial, Rewarded };
inline constexpr std::array<AdKind, 3> kAdKinds = {AdKind::Banner, AdKind::Interstitial,
                                                   AdKind::Rewarded};

// created: made but not yet asked to load; closed: closed by the player, not yet replaced;
// destroyed: taken down by the game.
enum class AdState { NotCreated, Created, Loading, Loaded, Failed, Showing, Closed, Destroyed };

std::string_view AdKindName(AdKind kind);  // "banner", "interstitial", "rewarded"
std::optional<AdKind> AdKindFromName(std::string_view name);
std::string_view AdStateName(AdState state);  // "not created", "loading", ...

}  // namespace platform
