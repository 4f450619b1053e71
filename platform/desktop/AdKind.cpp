/*
 * Turns ad kinds and states into fixed words, and a word back into a kind by comparing it with the
 * same names, so both directions agree.
 */
#include "platform/desktop/AdKind.h"

namespace platform {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enumerators.
    return "banner";
}

// The match is exact and case-sensitive: "rewarded" gives Rewarded, while "Rewarded" or an empty
// name gives nullopt.
std::optional<AdKind> AdKindFromName(std::string_view name) {
    for (AdKind kind : kAdKinds) {
        if (AdKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

std::string_view AdStateName(AdState state) {
    switch (state) {
        case AdState::NotCreated:
            return "not created";
        case AdState::Created:
            return "created";
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Failed:
            return "failed";
        case AdState::Showing:
            return "showing";
        case AdState::Closed:
            return "closed";
        case AdState::Destroyed:
            return "destroyed";
    }
    return "not created";
}

}  // namespace platform
