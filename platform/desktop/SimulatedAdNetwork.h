#pragma once
// SimulatedAdNetwork: the desktop's ad network. It behaves as the phone's SDK does toward the
// game: an initialisation that completes later, loads that fill or fail after a delay, full-screen
// advertisements that stay until the player closes them, a rewarded video that grants its reward
// once watched to the end, and every event raised from a thread of its own. What it shows is
// drawn by AdScreen. Delays count game time, and the frame waits for the events that are due, so
// a scripted run delivers each event in the same frame every time.
//
// Its settings come from AdSimulationSettings; a tester (the script) may turn a kind's fill on or
// off, make the next shows of a rewarded video fail, and close the full-screen advertisement.
//
// Main thread only, apart from the events it raises (on its delivery thread) and IsLoaded. It runs
// in the frame's input phase, after the UI has had the pointer: while a full-screen advertisement
// covers the game, and while the player presses the banner, the game does not get the pointer.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Ref.h"
#include "platform/ads/AdNetwork.h"
#include "platform/desktop/AdKind.h"
#include "platform/desktop/AdSimulationSettings.h"
#include "platform/desktop/DeliveryThread.h"

namespace engine {
class World;
}

namespace platform {

class AdScreen;
class SimulatedAd;

class SimulatedAdNetwork final : public AdNetwork, public engine::FrameSystem {
public:
    // Builds its screen in the world (which must outlive the network) and joins its frame.
    SimulatedAdNetwork(engine::World& world, AdSimulationSettings settings);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // ---- the SDK's roles
    void Initialize(std::function<void()> onInitialized) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // ---- what a tester changes
    // Whether the next loads of that kind fill (in place of the settings' chance).
    void SetFill(AdKind kind, bool fills);
    // While on, a show of a loaded rewarded video fails to show.
    void SetFailShow(bool fail) { _failShow = fail; }
    // Closes the full-screen advertisement showing, as its close button would, even before the
    // countdown has run out (a rewarded video closed early grants nothing). False when none shows.
    bool CloseShowing();

    // ---- what it reports
    bool initialized() const { return _initialized; }
    // The state of the newest object of that kind.
    AdState state(AdKind kind) const;
    // The kind whose full-screen advertisement is showing, if any.
    const SimulatedAd* showing() const { return _showing.get(); }
    const AdSimulationSettings& settings() const { return _settings; }
    std::thread::id deliveryThreadId() const { return _delivery.id(); }
    AdScreen* screen() const;
    void Describe(nlohmann::ordered_json& state) const;

    void Run(engine::World& world, engine::FramePhase phase) override;

    // ---- for the simulated advertisement objects
    void Load(const std::shared_ptr<SimulatedAd>& ad);
    void Show(const std::shared_ptr<SimulatedAd>& ad);
    void Hide(SimulatedAd& ad);
    void Destroy(SimulatedAd& ad);

private:
    enum class Tag { Init, Load, Raise, Reward };
    struct Pending {
        double due;
        std::uint64_t order;
        std::uint64_t adId;  // 0: the network itself
        Tag tag;
        std::function<void()> onMain;  // state changes, before the event is raised
        std::function<void()> raise;   // on the delivery thread
    };

    double Now() const;
    void Schedule(double delay, std::uint64_t adId, Tag tag, std::function<void()> onMain,
                  std::function<void()> raise);
    void Cancel(std::uint64_t adId, bool onlyRewards);
    template <class T>
    std::shared_ptr<T> Make(AdKind kind, const std::string& adUnitId);
    void CloseCard();
    void CardAction();
    void BannerClicked();
    void RefreshBanner();

    engine::World& _world;
    AdSimulationSettings _settings;
    DeliveryThread _delivery;
    engine::LifeTokenPtr _life = std::make_shared<engine::LifeToken>();
    engine::Ref<AdScreen> _screen;
    std::vector<Pending> _pending;
    std::vector<Pending> _due;  // reused by Run
    std::uint64_t _nextOrder = 0;
    std::uint64_t _nextAdId = 0;
    bool _initialized = false;
    bool _failShow = false;
    bool _pointerTakenUntilRun = false;  // a card closed or the banner clicked since the last Run
    std::array<std::weak_ptr<SimulatedAd>, 3> _newest;
    std::shared_ptr<SimulatedAd> _showing;
};

}  // namespace platform
