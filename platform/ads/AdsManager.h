#pragma once
// AdsManager: the facade through which the game asks for advertisements. No state of its own;
// every call goes to AdmobManager, and no call reports how a show went (a rewarded video's end
// reaches the game only as the event "ViewAd").
namespace platform {

class AdsManager {
public:
    static void Init();
    // Interstitial, then rewarded video, then banner.
    static void RequestAds();
    static void PlayInterstitial();
    static void PlayBanner();
    static void PlayRewardVideoAd();
    static void PlayFullVideoAd();
};

}  // namespace platform
