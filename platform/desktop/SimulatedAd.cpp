/*
 * Forwards the game's calls on an advertisement object to the network that made it, where the
 * states and timing are handled. The game may hold such an object longer than the network lives,
 * so calls go through network(), which gives null once the life token is cleared.
 */
#include "platform/desktop/SimulatedAd.h"

#include "platform/desktop/SimulatedAdNetwork.h"

namespace platform {

SimulatedAd::SimulatedAd(SimulatedAdNetwork& network, engine::LifeTokenPtr networkLife, AdKind kind,
                         std::uint64_t id, std::string adUnitId)
    : _network(&network),
      _networkLife(std::move(networkLife)),
      _kind(kind),
      _id(id),
      _adUnitId(std::move(adUnitId)) {}

SimulatedAdNetwork* SimulatedAd::network() const {
    return _networkLife && _networkLife->alive ? _network : nullptr;
}

// Gives null until BindSelf has run; the network ignores a null in Load and Show.
std::shared_ptr<SimulatedAd> SimulatedAd::self() {
    return _self.lock();
}

// An object whose network has gone does nothing, as an SDK object after shutdown.

void SimulatedBanner::LoadAd(const AdRequest&) {
    // Load and Show pass shared ownership because the network keeps the object for later events,
    // while Hide and Destroy need it just for the call.
    if (auto* n = network()) n->Load(self());
}
void SimulatedBanner::Show() {
    if (auto* n = network()) n->Show(self());
}
void SimulatedBanner::Hide() {
    if (auto* n = network()) n->Hide(*this);
}
void SimulatedBanner::Destroy() {
    if (auto* n = network()) n->Destroy(*this);
}

void SimulatedInterstitial::LoadAd(const AdRequest&) {
    if (auto* n = network()) n->Load(self());
}
void SimulatedInterstitial::Show() {
    if (auto* n = network()) n->Show(self());
}
void SimulatedInterstitial::Destroy() {
    if (auto* n = network()) n->Destroy(*this);
}

void SimulatedRewarded::LoadAd(const AdRequest&) {
    if (auto* n = network()) n->Load(self());
}
void SimulatedRewarded::Show() {
    if (auto* n = network()) n->Show(self());
}

}  // namespace platform
