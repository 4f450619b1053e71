/*
 * Plays an ad SDK on the desktop by turning requests into events that fall due at game times.
 * Load, Show and the card's callbacks change an advertisement's state and queue a Pending through
 * Schedule; Run takes those that are due, applies their main-thread steps and then has the
 * delivery thread raise them. _showing holds the one advertisement whose card is open, and while
 * it is set the game's pointer is taken. _newest remembers the latest advertisement of each kind
 * without keeping it alive.
 */
#include "platform/desktop/SimulatedAdNetwork.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "platform/desktop/AdScreen.h"
#include "platform/desktop/SimulatedAd.h"

namespace platform {
namespace {

// Absorbs rounding in sums of times: 0.1 + 0.2 gives slightly more than 0.3 in a double, and an
// event due then must still count as due at 0.3.
constexpr double kDueTolerance = 1e-9;

std::size_t Index(AdKind kind) {
    return static_cast<std::size_t>(kind);
}

// Whether a load fills: certain chances draw nothing, so they leave the game's random sequence
// as it was.
bool DrawFill(double chance) {
    // A chance of 0.25 fills when the drawn value is below 0.25.
    if (chance >= 1.0) return true;
    if (chance <= 0.0) return false;
    return engine::Random::Value() < chance;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(engine::World& world, AdSimulationSettings settings)
    : _world(world), _settings(std::move(settings)) {
    engine::Input::Install(world);
    // The screen first: its canvas brings the UI into the input phase ahead of this network, so
    // the UI has routed the pointer before Run decides whether the game may see it.
    AdScreen& screen = AdScreen::Create(world);
    _screen = engine::Ref<AdScreen>(screen);
    // These callbacks hold a bare this, which is why the destructor replaces them before the
    // network goes.
    screen.SetCallbacks({[this] { CloseCard(); }, [this] { CardAction(); },
                         [this] { BannerClicked(); },
                         [this](nlohmann::ordered_json& state) { Describe(state); }});
    world.AddSystem(engine::FramePhase::Input, *this);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // Cleared first, so that advertisements the game still holds stop reaching this network.
    _life->alive = false;
    _world.RemoveSystem(*this);
    if (AdScreen* s = _screen.get()) {
        s->SetCallbacks({});
        s->HideCard();
        s->ShowBanner(false);
    }
}

AdScreen* SimulatedAdNetwork::screen() const {
    return _screen.get();
}

double SimulatedAdNetwork::Now() const {
    return _world.time().time;
}

// Queues an event in two steps: onMain runs on the main thread inside Run, and raise runs later on
// the delivery thread; either may be empty. A delay of 0 still waits for a Run and does not call
// the game from within its own request. The growing order number settles ties between equal due
// times.
void SimulatedAdNetwork::Schedule(double delay, std::uint64_t adId, Tag tag,
                                  std::function<void()> onMain, std::function<void()> raise) {
    _pending.push_back(
        {Now() + delay, ++_nextOrder, adId, tag, std::move(onMain), std::move(raise)});
}

// Withdraws an advertisement's queued events, or just its reward. Neither of an event's two steps
// will run afterwards.
void SimulatedAdNetwork::Cancel(std::uint64_t adId, bool onlyRewards) {
    std::erase_if(_pending, [&](const Pending& p) {
        return p.adId == adId && (!onlyRewards || p.tag == Tag::Reward);
    });
}

template <class T>
std::shared_ptr<T> SimulatedAdNetwork::Make(AdKind kind, const std::string& adUnitId) {
    auto ad = std::make_shared<T>(*this, _life, kind, ++_nextAdId, adUnitId);
    // The object cannot get a weak reference to itself while make_shared is still constructing it,
    // so it is bound here, before anyone can call Load or Show on it.
    ad->BindSelf(ad);
    _newest[Index(kind)] = ad;
    return ad;
}

// ---------------------------------------------------------------- the SDK's roles

void SimulatedAdNetwork::Initialize(std::function<void()> onInitialized) {
    // Id 0 belongs to no advertisement, since Make counts from 1, so no Cancel for an
    // advertisement can remove the initialisation.
    Schedule(
        _settings.initDelay, 0, Tag::Init, [this] { _initialized = true; },
        [done = std::move(onInitialized)] {
            if (done) done();
        });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                                 AdSize, AdPosition) {
    auto banner = Make<SimulatedBanner>(AdKind::Banner, adUnitId);
    // The new banner is now the newest and has not loaded, so an older banner leaves the screen at
    // once.
    RefreshBanner();
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(
    const std::string& adUnitId) {
    return Make<SimulatedInterstitial>(AdKind::Interstitial, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return Make<SimulatedRewarded>(AdKind::Rewarded, adUnitId);
}

// A load is ignored for an advertisement that is destroyed or on screen. From another state it
// restarts: the earlier load's pending result is dropped, and the delay counts from now.
void SimulatedAdNetwork::Load(const std::shared_ptr<SimulatedAd>& ad) {
    if (!ad) return;
    const AdState now = ad->state();
    if (now == AdState::Destroyed || now == AdState::Showing) return;
    Cancel(ad->id(), false);  // a load again starts over
    ad->SetState(AdState::Loading);
    if (ad->kind() == AdKind::Banner) RefreshBanner();
    // Drawn at the request and not at the due time, so a later SetFill does not alter a load
    // already under way. The draw also comes before the test for an empty ad unit, so such a load
    // uses up the random sequence like any other.
    bool fills = DrawFill(_settings.fillOf(ad->kind()));
    AdError error{"No fill"};
    if (ad->adUnitId().empty()) {
        fills = false;
        error.message = "Invalid ad unit id (empty)";
    }
    // Both steps capture the shared pointer, which keeps the advertisement alive until its result
    // has been raised, even if the game lets go of it.
    Schedule(
        _settings.loadDelay, ad->id(), Tag::Load,
        [this, ad, fills] {
            ad->SetState(fills ? AdState::Loaded : AdState::Failed);
            if (ad->kind() == AdKind::Banner) RefreshBanner();
        },
        [ad, fills, error] {
            if (fills) {
                ad->RaiseLoaded();
            } else {
                ad->RaiseFailedToLoad(error);
            }
        });
}

// A banner is merely made visible, while the full-screen kinds need a loaded advertisement, a free
// screen and no other card. A refused interstitial is silent; a refused rewarded video reports the
// first reason that applies.
void SimulatedAdNetwork::Show(const std::shared_ptr<SimulatedAd>& ad) {
    if (!ad) return;
    AdScreen* s = _screen.get();
    switch (ad->kind()) {
        case AdKind::Banner:
            ad->SetVisible(true);
            RefreshBanner();
            return;
        case AdKind::Interstitial:
            // The SDK does nothing with a show it cannot honour; the game asks IsLoaded first.
            if (ad->state() != AdState::Loaded || _showing || !s) return;
            break;
        case AdKind::Rewarded: {
            const char* why = nullptr;
            if (ad->state() != AdState::Loaded) {
                why = "The rewarded video is not loaded";
            } else if (_showing || !s) {
                why = "Another advertisement is showing";
            } else if (_failShow) {
                why = "The rewarded video could not be shown";
            }
            if (why) {
                Schedule(0.0, ad->id(), Tag::Raise, {},
                         [ad, error = AdError{why}] { ad->RaiseFailedToShow(error); });
                return;
            }
            break;
        }
    }
    ad->SetState(AdState::Showing);
    // Set before RefreshBanner below, which hides the banner while another advertisement is
    // showing.
    _showing = ad;
    const bool rewarded = ad->kind() == AdKind::Rewarded;
    s->ShowCard(rewarded ? AdScreen::Card::Rewarded : AdScreen::Card::Interstitial,
                Now() + _settings.closeDelay);
    RefreshBanner();
    Schedule(0.0, ad->id(), Tag::Raise, {}, [ad] { ad->RaiseOpening(); });
    if (rewarded) {
        // The reward is queued for the moment the close button starts to work, with the type and
        // amount as they are now. It has its own tag so that CloseCard can withdraw it and leave
        // the opening event in place.
        Schedule(_settings.closeDelay, ad->id(), Tag::Reward, {},
                 [ad, reward = Reward{_settings.rewardType, _settings.rewardAmount}] {
                     ad->RaiseEarnedReward(reward);
                 });
    }
}

void SimulatedAdNetwork::Hide(SimulatedAd& ad) {
    ad.SetVisible(false);
    RefreshBanner();
}

// Queued events go first, so a pending load cannot later turn the destroyed state back into
// Loaded. If this advertisement's card is open, it is taken down without a closed event.
void SimulatedAdNetwork::Destroy(SimulatedAd& ad) {
    Cancel(ad.id(), false);
    ad.SetState(AdState::Destroyed);
    if (_showing.get() == &ad) {
        _showing.reset();
        if (AdScreen* s = _screen.get()) s->HideCard();
    }
    RefreshBanner();
}

// ---------------------------------------------------------------- the screen

void SimulatedAdNetwork::RefreshBanner() {
    AdScreen* s = _screen.get();
    if (!s) return;
    const std::shared_ptr<SimulatedAd> banner = _newest[Index(AdKind::Banner)].lock();
    const bool shown = banner && banner->visible() && banner->state() == AdState::Loaded &&
                       !(_showing && _showing != banner);
    s->ShowBanner(shown);
}

void SimulatedAdNetwork::CloseCard() {
    // Taken out of _showing first, so that RefreshBanner already sees a free screen; the local
    // pointer keeps the advertisement alive meanwhile.
    const std::shared_ptr<SimulatedAd> ad = std::move(_showing);
    _showing.reset();
    if (AdScreen* s = _screen.get()) s->HideCard();
    if (!ad) return;
    // Closed before the end of the video: no reward.
    Cancel(ad->id(), true);
    ad->SetState(AdState::Closed);
    // With _showing empty, Run would let the closing click through to the game, so this flag holds
    // the pointer until the next Run has ended.
    _pointerTakenUntilRun = true;
    RefreshBanner();
    // An opening event still queued from the same frame has a lower order number, so the game
    // hears of the opening before the closing.
    Schedule(0.0, ad->id(), Tag::Raise, {}, [ad] { ad->RaiseClosed(); });
}

bool SimulatedAdNetwork::CloseShowing() {
    if (!_showing) return false;
    CloseCard();
    return true;
}

void SimulatedAdNetwork::CardAction() {
    if (!_showing) return;
    // The desktop stays where it is; the game hears that the player left for the advertiser.
    Schedule(0.0, _showing->id(), Tag::Raise, {},
             [ad = _showing] { ad->RaiseLeavingApplication(); });
}

void SimulatedAdNetwork::BannerClicked() {
    // Set before the checks, so the click is kept from the game even when no page opens.
    _pointerTakenUntilRun = true;
    const std::shared_ptr<SimulatedAd> banner = _newest[Index(AdKind::Banner)].lock();
    AdScreen* s = _screen.get();
    if (!banner || banner->state() != AdState::Loaded || _showing || !s) return;
    // The banner opens its page over the game; closing the page closes the banner.
    banner->SetState(AdState::Showing);
    _showing = banner;
    // The time given is now, so the page can be closed at once, without the closeDelay of the
    // full-screen kinds.
    s->ShowCard(AdScreen::Card::BannerPage, Now());
    RefreshBanner();
    Schedule(0.0, banner->id(), Tag::Raise, {}, [banner] { banner->RaiseOpening(); });
}

void SimulatedAdNetwork::SetFill(AdKind kind, bool fills) {
    _settings.SetFill(kind, fills ? 1.0 : 0.0);
}

// ---------------------------------------------------------------- what it reports

AdState SimulatedAdNetwork::state(AdKind kind) const {
    const std::shared_ptr<SimulatedAd> ad = _newest[Index(kind)].lock();
    if (!ad) return AdState::NotCreated;
    const AdState s = ad->state();
    if (kind == AdKind::Banner && s == AdState::Loaded && ad->visible()) {
        const AdScreen* screen = _screen.get();
        if (screen && screen->bannerShown()) return AdState::Showing;
    }
    return s;
}

// Fills in the network's part of the state report; "showing" is null when no card is open.
void SimulatedAdNetwork::Describe(nlohmann::ordered_json& out) const {
    out["initialized"] = _initialized;
    for (AdKind kind : kAdKinds)
        out[std::string(AdKindName(kind))] = std::string(AdStateName(state(kind)));
    out["showing"] = _showing ? nlohmann::ordered_json(std::string(AdKindName(_showing->kind())))
                              : nlohmann::ordered_json(nullptr);
    auto& fill = out["fill"] = nlohmann::ordered_json::object();
    for (AdKind kind : kAdKinds)
        fill[std::string(AdKindName(kind))] = _settings.fillOf(kind);
    out["failShow"] = _failShow;
}

// ---------------------------------------------------------------- the frame

void SimulatedAdNetwork::Run(engine::World& world, engine::FramePhase) {
    const double now = world.time().time;
    const auto isDue = [now](const Pending& p) { return p.due <= now + kDueTolerance; };
    if (std::any_of(_pending.begin(), _pending.end(), isDue)) {
        // Moves the due events to the end in one pass while the waiting ones keep their order.
        // They leave _pending before any step runs, so an event queued by a step or a handler
        // waits for a later Run.
        const auto firstDue = std::stable_partition(_pending.begin(), _pending.end(),
                                                    [&](const Pending& p) { return !isDue(p); });
        _due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(_pending.end()));
        _pending.erase(firstDue, _pending.end());
        if (!_due.empty()) {
            // A long frame can cover several due times, so events due at 1.00 and 1.01 are raised
            // in that order even when both are found at 1.02.
            std::sort(_due.begin(), _due.end(), [](const Pending& a, const Pending& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            std::vector<std::function<void()>> raises;
            raises.reserve(_due.size());
            // The main-thread steps of the whole batch run before the first event is raised. A
            // handler therefore sees the states as they stand after all of them, not just after
            // its own event.
            for (Pending& p : _due) {
                if (p.onMain) p.onMain();
                if (p.raise) raises.push_back(std::move(p.raise));
            }
            _due.clear();
            for (const std::string& failure : _delivery.RunAndWait(std::move(raises)))
                engine::Log::Error("An advertisement event handler failed: " + failure);
        }
    }
    const AdScreen* s = _screen.get();
    // The pointer is taken anew on each frame a card is open, and also while the banner is
    // pressed.
    if (_showing || _pointerTakenUntilRun || (s && s->bannerPressed())) {
        if (auto* input = world.FindService<engine::Input>()) input->TakePointer();
    }
    // Cleared after the decision, so one click on the screen takes the pointer for one Run.
    _pointerTakenUntilRun = false;
}

}  // namespace platform
