/*
 * Ties the menu to its advertisements: a banner goes up at start, reusing a held view where there
 * is one, and an interstitial follows each scene load.
 */
#include "cubegame/panels/MainPanel.h"

#include "engine/core/World.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"

namespace cubegame {

void MainPanel::Start() {
    platform::AdmobManager& ads = platform::AdmobManager::instance();
    if (ads.bannerView) {
        platform::AdsManager::PlayBanner();
    } else {
        ads.RequestBanner();
    }
}

void MainPanel::ReloadModel(std::string_view scene) {
    world().LoadScene(scene);
    platform::AdsManager::PlayInterstitial();
}

}  // namespace cubegame
