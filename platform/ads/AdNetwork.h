#pragma once
// The ad network's SDK, by the roles the game uses: initialise with a completion, create a banner
// view (for an ad unit, a size and a position), an interstitial or a rewarded advertisement (for an
// ad unit); load each with a request, ask whether it is loaded, show it, destroy it; and the events
// each raises. A phone build puts the vendor's SDK behind this; the desktop has a simulated network
// (platform/desktop). Events may come from any thread: whoever attaches handlers decides how their
// work reaches the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace platform {

// What a failed load or show reports.
struct AdError {
    std::string message;
};

// What a watched rewarded video grants.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// The network's standard banner (320 x 50) and its position, centred along the bottom edge.
enum class AdSize { Banner };
enum class AdPosition { Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // A loaded banner is seen; one shown before it has loaded is seen once it loads.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes it off the screen for good; it raises nothing afterwards.
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;  // the player opened it
    AdEvent<> OnAdClosed;   // and came back
    AdEvent<> OnAdLeavingApplication;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Covers the screen until the player closes it (only when loaded).
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<const AdError&> OnAdFailedToShow;
    AdEvent<const Reward&> OnUserEarnedReward;  // the video was watched to its end
    AdEvent<> OnAdClosed;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Starts the SDK; onInitialized is called once it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace platform
