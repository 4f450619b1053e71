/*
 * Passes each call on to the one AdmobManager and holds nothing itself. Requests and shows are
 * separate calls, and none returns a result.
 */
#include "platform/ads/AdsManager.h"

#include "platform/ads/AdmobManager.h"

namespace platform {

void AdsManager::Init() {
    AdmobManager::instance().Init();
}

void AdsManager::RequestAds() {
    AdmobManager& ads = AdmobManager::instance();
    ads.RequestInterstitial();
    ads.CreateAndLoadRewardedAd();
    ads.RequestBanner();
}

void AdsManager::PlayInterstitial() {
    AdmobManager::instance().ShowInterstitial();
}

void AdsManager::PlayBanner() {
    AdmobManager::instance().ShowBannerAd();
}

void AdsManager::PlayRewardVideoAd() {
    AdmobManager::instance().ShowRewardedAd();
}

// Ends in the same ShowInterstitial call as PlayInterstitial.
void AdsManager::PlayFullVideoAd() {
    AdmobManager::instance().ShowInterstitial();
}

}  // namespace platform
