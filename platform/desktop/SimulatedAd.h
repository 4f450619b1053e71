#pragma once
// The simulated network's advertisement objects: one class per role of the SDK, sharing what the
// network keeps of each (kind, ad unit, state) and the means to raise their events. The network
// calls the Raise steps on its delivery thread; the state is changed on the main thread before an
// event is raised and may be read from any thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/LifeToken.h"
#include "platform/ads/AdNetwork.h"
#include "platform/desktop/AdKind.h"

namespace platform {

class SimulatedAdNetwork;

class SimulatedAd {
public:
    SimulatedAd(SimulatedAdNetwork& network, engine::LifeTokenPtr networkLife, AdKind kind,
                std::uint64_t id, std::string adUnitId);
    virtual ~SimulatedAd() = default;

    AdKind kind() const { return _kind; }
    std::uint64_t id() const { return _id; }
    const std::string& adUnitId() const { return _adUnitId; }
    AdState state() const { return _state.load(); }
    void SetState(AdState state) { _state.store(state); }
    // A banner is seen while it is loaded and shown (new banners are).
    bool visible() const { return _visible.load(); }
    void SetVisible(bool visible) { _visible.store(visible); }

    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const AdError& error) = 0;
    virtual void RaiseOpening() = 0;
    virtual void RaiseClosed() = 0;
    virtual void RaiseLeavingApplication() {}
    virtual void RaiseFailedToShow(const AdError&) {}
    virtual void RaiseEarnedReward(const Reward&) {}

protected:
    // The network, while it exists.
    SimulatedAdNetwork* network() const;
    std::shared_ptr<SimulatedAd> self();
    void BindSelf(std::weak_ptr<SimulatedAd> self) { _self = std::move(self); }
    friend class SimulatedAdNetwork;

private:
    SimulatedAdNetwork* _network;
    engine::LifeTokenPtr _networkLife;
    std::weak_ptr<SimulatedAd> _self;
    AdKind _kind;
    std::uint64_t _id;
    std::string _adUnitId;
    std::atomic<AdState> _state{AdState::Created};
    std::atomic<bool> _visible{true};
};

// The events every role has, raised through the role's own members.
template <class Role>
class SimulatedRole : public Role, public SimulatedAd {
public:
    using SimulatedAd::SimulatedAd;
    void RaiseLoaded() override { this->OnAdLoaded.Invoke(); }
    void RaiseFailedToLoad(const AdError& e) override { this->OnAdFailedToLoad.Invoke(e); }
    void RaiseOpening() override { this->OnAdOpening.Invoke(); }
    void RaiseClosed() override { this->OnAdClosed.Invoke(); }
};

class SimulatedBanner final : public SimulatedRole<BannerView> {
public:
    using SimulatedRole::SimulatedRole;
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    void RaiseLeavingApplication() override { OnAdLeavingApplication.Invoke(); }
};

class SimulatedInterstitial final : public SimulatedRole<InterstitialAd> {
public:
    using SimulatedRole::SimulatedRole;
    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state() == AdState::Loaded; }
    void Show() override;
    void Destroy() override;
    void RaiseLeavingApplication() override { OnAdLeavingApplication.Invoke(); }
};

class SimulatedRewarded final : public SimulatedRole<RewardedAd> {
public:
    using SimulatedRole::SimulatedRole;
    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state() == AdState::Loaded; }
    void Show() override;
    void RaiseFailedToShow(const AdError& e) override { OnAdFailedToShow.Invoke(e); }
    void RaiseEarnedReward(const Reward& r) override { OnUserEarnedReward.Invoke(r); }
};

}  // namespace platform
