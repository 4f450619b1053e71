/*
 * Holds one banner, one interstitial and one rewarded video and takes each through request, load,
 * show and close. Attach supplies the network and the main-thread queue and must come before Init,
 * whose completion makes the first requests. A request creates the advertisement, attaches
 * handlers wrapped by OnMain, then loads it. OnMain passes events through Post to the main thread,
 * where a generation counter drops those bound before the latest Attach. Close handlers request a
 * replacement, and the rewarded path also mutes the game and posts its outcome on the event bus.
 */
#include "platform/ads/AdmobManager.h"

#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneObject.h"
#include "platform/analytics/Analytics.h"
#include "services/common/CommonConfigs.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"
#include "services/sound/SoundManager.h"

namespace platform {
namespace {

using services::CommonConfigs;

// The amount as the SDK writes a decimal number by default: its shortest exact form ("1", "2.5").
std::string AmountText(double amount) {
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so 64 leaves ample room.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void Say(const std::string& line) {
    engine::Log::Info(line);
}

}  // namespace

// Because the object is never deleted, the raw this captured in the SDK callbacks below stays
// valid even for an event that arrives while the process is ending.
AdmobManager& AdmobManager::instance() {
    static AdmobManager* const created = new AdmobManager();  // lives as long as the process
    return *created;
}

// Raising the generation makes earlier callbacks stale: one bound at generation 1 finds 2 when it
// runs and does nothing. The old advertisements are released before the network that made them,
// without a call to Destroy. Nothing is requested here; that takes Init or one of the request
// methods.
void AdmobManager::Attach(std::shared_ptr<AdNetwork> network,
                          std::shared_ptr<engine::MainThreadQueue> mainThread) {
    ++_generation;
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    _network = std::move(network);
    _mainThread = std::move(mainThread);
    _missingNetworkLogged = false;
}

void AdmobManager::Post(std::function<void()> call) const {
    // Without a queue there is no main thread to hand to: the work would run on the SDK's thread.
    if (_mainThread) _mainThread->Post(std::move(call));
}

// Wraps a handler for attaching to an SDK event. The generation is read now, at binding, but
// compared inside the posted call, so a call already waiting in the queue when Attach runs is
// dropped as well.
std::function<void()> AdmobManager::OnMain(void (AdmobManager::*handler)()) {
    const std::uint64_t generation = _generation;
    return [this, handler, generation] {
        Post([this, handler, generation] {
            if (generation == _generation) (this->*handler)();
        });
    };
}

std::function<void(const AdError&)> AdmobManager::OnMain(
    void (AdmobManager::*handler)(const AdError&)) {
    const std::uint64_t generation = _generation;
    return [this, handler, generation](const AdError& error) {
        // The error is captured by value: the SDK's reference need only last for the raise, and
        // the posted call may run after it.
        Post([this, handler, generation, error] {
            if (generation == _generation) (this->*handler)(error);
        });
    };
}

std::function<void(const Reward&)> AdmobManager::OnMain(
    void (AdmobManager::*handler)(const Reward&)) {
    const std::uint64_t generation = _generation;
    return [this, handler, generation](const Reward& reward) {
        // The reward is copied for the same reason as the error.
        Post([this, handler, generation, reward] {
            if (generation == _generation) (this->*handler)(reward);
        });
    };
}

// Guards each use of the network and warns once per Attach, naming only the first kind refused.
// With none attached, RequesAd(All) warns about the banner, and the interstitial and rewarded
// video are then skipped silently.
bool AdmobManager::HasNetwork(const char* kind) {
    if (_network) return true;
    if (!_missingNetworkLogged) {
        _missingNetworkLogged = true;
        engine::Log::Warning(std::string("No ad network is attached; the ") + kind +
                             " is not requested");
    }
    return false;
}

// Mutes or restores by switching the sound manager's audio source. It prefers the source the
// manager refers to, falls back to one on the manager's own scene object, and does nothing when
// there is no manager or no source.
void AdmobManager::SetGameSoundEnabled(bool enabled) {
    services::SoundManager* sound = services::SoundManager::instance.get();
    if (sound == nullptr) return;
    engine::AudioSource* source = sound->audioSource.get();
    if (source == nullptr) source = sound->gameObject().GetComponent<engine::AudioSource>();
    if (source != nullptr) source->SetEnabled(enabled);
}

// ---------------------------------------------------------------- start and requests

void AdmobManager::Init() {
    if (!HasNetwork("initialisation")) return;
    const std::uint64_t generation = _generation;
    // The requests wait for this completion because the SDK is not ready before it. It may come on
    // another thread, hence Post, and a network attached in the meantime makes it stale.
    _network->Initialize([this, generation] {
        Post([this, generation] {
            if (generation != _generation) return;
            RequestInterstitial();
            RequestBanner();
            CreateAndLoadRewardedAd();
        });
    });
}

// All three kinds of advertisement load with these same settings, built afresh for each load.
AdRequest AdmobManager::CreateAdRequest() const {
    AdRequest request;
    request.testDevices.push_back("SIMULATOR");
    request.keywords.push_back("game");
    request.gender = AdRequest::kGenderMale;
    request.birthday = {1985, 1, 1};
    request.tagForChildDirectedTreatment = true;
    request.extras.emplace_back("color_bg", "9B30FF");
    return request;
}

void AdmobManager::RequestBanner() {
    // Dropping the pointer is not enough, since the view is shared and the network may still hold
    // it; Destroy takes it off the screen and ends its events.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    bannerId = CommonConfigs::Admob_Android_Banner();
    if (!HasNetwork("banner")) return;
    bannerView = _network->CreateBannerView(bannerId, AdSize::Banner, AdPosition::Bottom);
    // If the network creates nothing, bannerView stays empty and ShowBannerAd logs that no banner
    // is ready.
    if (!bannerView) return;
    // Handlers are attached before LoadAd, so a result that comes at once is not missed.
    bannerView->OnAdLoaded += OnMain(&AdmobManager::HandleAdLoaded);
    bannerView->OnAdFailedToLoad += OnMain(&AdmobManager::HandleAdFailedToLoad);
    bannerView->OnAdOpening += OnMain(&AdmobManager::HandleAdOpened);
    bannerView->OnAdClosed += OnMain(&AdmobManager::HandleAdClosed);
    bannerView->OnAdLeavingApplication += OnMain(&AdmobManager::HandleAdLeftApplication);
    bannerView->LoadAd(CreateAdRequest());
}

void AdmobManager::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    // On any other platform interstitialId keeps its earlier value. The id is settled before the
    // network check, so it is updated even when no request can be made.
    if (runtimePlatform == RuntimePlatform::Android) {
        interstitialId = CommonConfigs::Admob_Android_Interstitial();
    } else if (runtimePlatform == RuntimePlatform::IPhonePlayer) {
        interstitialId = std::string(CommonConfigs::Admob_IOS_Interstitial);
    }
    if (!HasNetwork("interstitial")) return;
    interstitial = _network->CreateInterstitialAd(interstitialId);
    if (!interstitial) return;
    interstitial->OnAdLoaded += OnMain(&AdmobManager::HandleInterstitialLoaded);
    interstitial->OnAdFailedToLoad += OnMain(&AdmobManager::HandleInterstitialFailedToLoad);
    interstitial->OnAdOpening += OnMain(&AdmobManager::HandleInterstitialOpened);
    interstitial->OnAdClosed += OnMain(&AdmobManager::HandleInterstitialClosed);
    interstitial->OnAdLeavingApplication +=
        OnMain(&AdmobManager::HandleInterstitialLeftApplication);
    interstitial->LoadAd(CreateAdRequest());
}

void AdmobManager::CreateAndLoadRewardedAd() {
    // The id is chosen as in RequestInterstitial, and likewise stays as it was on other platforms.
    if (runtimePlatform == RuntimePlatform::Android) {
        rewardAdId = CommonConfigs::Admob_Android_RewardViedio();
    } else if (runtimePlatform == RuntimePlatform::IPhonePlayer) {
        rewardAdId = std::string(CommonConfigs::Admob_IOS_RewardViedio);
    }
    if (!HasNetwork("rewarded video")) return;
    // The previous rewarded video is not destroyed, only replaced.
    rewardedAd = _network->CreateRewardedAd(rewardAdId);
    if (!rewardedAd) return;
    rewardedAd->OnAdLoaded += OnMain(&AdmobManager::HandleRewardedAdLoaded);
    rewardedAd->OnAdFailedToLoad += OnMain(&AdmobManager::HandleRewardedAdFailedToLoad);
    rewardedAd->OnAdOpening += OnMain(&AdmobManager::HandleRewardedAdOpening);
    rewardedAd->OnAdFailedToShow += OnMain(&AdmobManager::HandleRewardedAdFailedToShow);
    rewardedAd->OnUserEarnedReward += OnMain(&AdmobManager::HandleUserEarnedReward);
    rewardedAd->OnAdClosed += OnMain(&AdmobManager::HandleRewardedAdClosed);
    rewardedAd->LoadAd(CreateAdRequest());
}

// A request replaces the advertisement already held, even one that has loaded and not been shown.
void AdmobManager::RequesAd(AdmobAdType adType) {
    switch (adType) {
        case AdmobAdType::All:
            RequestBanner();
            RequestInterstitial();
            CreateAndLoadRewardedAd();
            break;
        case AdmobAdType::Banner:
            RequestBanner();
            break;
        case AdmobAdType::Interstitial:
            RequestInterstitial();
            break;
        case AdmobAdType::RewardVideo:
            CreateAndLoadRewardedAd();
            break;
    }
}

// ---------------------------------------------------------------- shows

void AdmobManager::ShowBannerAd() {
    // Only the view's existence is tested, as a banner has no IsLoaded; one still loading accepts
    // Show and appears later.
    if (bannerView) {
        bannerView->Show();
    } else {
        Say(kBannerNotReady);
    }
}

void AdmobManager::ShowInterstitial() {
    // An interstitial that is still loading counts as not ready. This neither queues the show for
    // later nor makes a new request.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        Say(kInterstitialNotReady);
    }
}

void AdmobManager::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // The sound goes off before Show so that the game is silent from the video's first moment.
        // HandleRewardedAdClosed or HandleRewardedAdFailedToShow turns it on again.
        SetGameSoundEnabled(false);
        rewardedAd->Show();
    } else {
        // No video will play and so no event will restore the sound; switching it on here keeps
        // the game from staying mute.
        SetGameSoundEnabled(true);
        Say(kRewardedNotReady);
    }
}

void AdmobManager::ShowAd(AdmobAdType adType) {
    switch (adType) {
        case AdmobAdType::Banner:
            ShowBannerAd();
            break;
        case AdmobAdType::Interstitial:
            ShowInterstitial();
            break;
        case AdmobAdType::RewardVideo:
            ShowRewardedAd();
            break;
        // All is meaningful for requests only: as a show it does nothing and logs nothing.
        case AdmobAdType::All:
            break;
    }
}

// ---------------------------------------------------------------- banner events

void AdmobManager::HandleAdLoaded() {
    // A banner is shown as soon as it has loaded.
    ShowBannerAd();
    Say("Banner HandleAdLoaded event received");
}

// Nothing is retried here; another attempt needs a new call to RequestBanner.
void AdmobManager::HandleAdFailedToLoad(const AdError& error) {
    Say("Banner HandleFailedToReceiveAd event received with message: " + error.message);
}

void AdmobManager::HandleAdOpened() {
    Say("Banner HandleAdOpened event received");
}

void AdmobManager::HandleAdClosed() {
    Say("Banner HandleAdClosed event received");
    // The replacement needs no separate show call, because HandleAdLoaded shows it once it has
    // loaded.
    RequestBanner();
}

void AdmobManager::HandleAdLeftApplication() {
    Say("Banner HandleAdLeftApplication event received");
}

// ---------------------------------------------------------------- interstitial events

void AdmobManager::HandleInterstitialLoaded() {
    Say("Interstitial HandleInterstitialLoaded event received");
}

void AdmobManager::HandleInterstitialFailedToLoad(const AdError& error) {
    Say("Interstitial HandleInterstitialFailedToLoad event received with message: " +
        error.message);
}

void AdmobManager::HandleInterstitialOpened() {
    Say("Interstitial HandleInterstitialOpened event received");
}

void AdmobManager::HandleInterstitialClosed() {
    // The next interstitial is on its way before anything else happens.
    RequestInterstitial();
    Say("Interstitial HandleInterstitialClosed event received");
    // Logged at the close rather than at the opening, so it counts interstitials the player has
    // finished with.
    Analytics::Current().LogEvent(kInterstitialDoneEvent);
}

void AdmobManager::HandleInterstitialLeftApplication() {
    Say("Interstitial HandleInterstitialLeftApplication event received");
}

// ---------------------------------------------------------------- rewarded video events

void AdmobManager::HandleRewardedAdLoaded() {
    Say("HandleRewardedAdLoaded event received");
}

void AdmobManager::HandleRewardedAdFailedToLoad(const AdError& error) {
    Say("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void AdmobManager::HandleRewardedAdOpening() {
    Say("HandleRewardedAdOpening event received");
}

void AdmobManager::HandleRewardedAdFailedToShow(const AdError& error) {
    Say("HandleRewardedAdFailedToShow event received with message: " + error.message);
    // Undoes the mute from ShowRewardedAd before listeners are told of the failure.
    SetGameSoundEnabled(true);
    // No close, and so no "ViewAd", will come: whoever waits for one hears it here instead.
    Notification::NotificationCenter::Default().Post(services::NotificationKey::ViewRewardAdFailed,
                                                     error.message);
}

// Only writes a log line and posts nothing to the game. An amount of 2.5 of type "coin" ends the
// line with "for 2.5 coin".
void AdmobManager::HandleUserEarnedReward(const Reward& reward) {
    Say("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " +
        reward.type);
}

void AdmobManager::HandleRewardedAdClosed() {
    Say("HandleRewardedAdClosed event received");
    // The show switched the game's sound off; a closed video gives it back, before the game
    // hears "ViewAd" and plays on.
    SetGameSoundEnabled(true);
    // This is the event IOSCallBack posts for its rewarded videos, also with a bool, so a listener
    // need not know which path showed the video.
    Notification::NotificationCenter::Default().Post(services::NotificationKey::ViewRewardAd, true);
    Analytics::Current().LogEvent(kRewardedDoneEvent);
    // Starts loading the next video now, since ShowRewardedAd can only show one that has already
    // loaded.
    CreateAndLoadRewardedAd();
}

}  // namespace platform
