#pragma once
// AdmobManager: the game's wrapper around the ad network. One instance for the process, made on
// first use; it owns the three advertisement objects (banner, interstitial, rewarded video), loads
// them with one request template built afresh per load, shows them on demand, reloads each kind
// after it has been closed, tells the game through the event bus that a rewarded video has ended
// and logs two analytics events. Not a scene component: scene loads never touch it.
//
// The network raises its events on a thread of its own, as phone SDKs do. Every handler attached
// here only hands its work to the main thread's queue, so the handlers below (the log, the sound
// service, the event bus, analytics) run on the main thread, in the frame's queued-calls step.
// Start-up attaches the network and that queue before Init.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdmobAdType.h"
#include "platform/ads/RuntimePlatform.h"

namespace engine {
class MainThreadQueue;
}

namespace platform {

class AdmobManager {
public:
    static constexpr const char* kBannerNotReady = "BannerView ad is not ready yet";
    static constexpr const char* kInterstitialNotReady = "Interstitial is not ready yet";
    static constexpr const char* kRewardedNotReady = "Rewarded ad is not ready yet";
    static constexpr const char* kInterstitialDoneEvent = "插屏完成";
    static constexpr const char* kRewardedDoneEvent = "激励视频完成";

    // The instance, created on first use.
    static AdmobManager& instance();

    // The ad unit identifiers in use, each written by its kind's request just before it creates
    // the advertisement object.
    static inline std::string rewardAdId;
    static inline std::string bannerId;
    static inline std::string interstitialId;

    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;

    // Which phone's ad units the requests choose.
    RuntimePlatform runtimePlatform = kBuildPlatform;

    // The network and the queue its events are handed to. Attaching again (or null) forgets the
    // advertisement objects of the earlier network, and events still on their way from it are
    // dropped when they arrive.
    void Attach(std::shared_ptr<AdNetwork> network,
                std::shared_ptr<engine::MainThreadQueue> mainThread);
    bool attached() const { return _network != nullptr; }

    void Init();
    AdRequest CreateAdRequest() const;
    void RequestBanner();
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowBannerAd();
    void ShowInterstitial();
    void ShowRewardedAd();
    // The name is kept as the game's interface spells it.
    void RequesAd(AdmobAdType adType);
    void ShowAd(AdmobAdType adType);

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded video events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const AdError& error);
    void HandleUserEarnedReward(const Reward& reward);
    void HandleRewardedAdClosed();

private:
    AdmobManager() = default;

    // A handler for the network that runs call on the main thread (dropped after a new Attach).
    std::function<void()> OnMain(void (AdmobManager::*handler)());
    std::function<void(const AdError&)> OnMain(void (AdmobManager::*handler)(const AdError&));
    std::function<void(const Reward&)> OnMain(void (AdmobManager::*handler)(const Reward&));
    void Post(std::function<void()> call) const;
    bool HasNetwork(const char* kind);
    // The sound service's one audio source carries the music and every effect.
    static void SetGameSoundEnabled(bool enabled);

    std::shared_ptr<AdNetwork> _network;
    std::shared_ptr<engine::MainThreadQueue> _mainThread;
    std::uint64_t _generation = 0;
    bool _missingNetworkLogged = false;
};

}  // namespace platform
