#pragma once
// AdScreen: what the simulated ad network puts on the screen, on a canvas of its own above every
// canvas of the game: a full-screen card (the house advertisement for the game's classic board)
// with a countdown on its close button, and the banner strip along the bottom edge. The widgets
// are ordinary scene objects that survive scene loads, so a headless run holds the same objects a
// window shows and a script can click them; the screen only shows and reports, the network
// decides.
//
// Objects: AdCanvas / FullScreenAd (Card with Headline, Title, Board, Tagline, ActionBtn or, for a
// rewarded video, Progress; CloseBtn with Countdown), AdCanvas / Banner.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace platform {

class AdScreen : public engine::Component {
public:
    static constexpr const char* kCanvasName = "AdCanvas";
    static constexpr int kSortingOrder = 1000;

    enum class Card { Interstitial, Rewarded, BannerPage };

    struct Callbacks {
        std::function<void()> close;        // the card's close button was clicked
        std::function<void()> action;       // the card's "play" button was clicked
        std::function<void()> bannerClick;  // the banner was clicked
        std::function<void(nlohmann::ordered_json&)> describe;  // the network's part of the dump
    };

    // Builds the canvas and its widgets in the world, hidden, kept across scene loads.
    static AdScreen& Create(engine::World& world);

    void SetCallbacks(Callbacks callbacks) { _callbacks = std::move(callbacks); }

    // Covers the screen with the card; its close button works from closeAt (game time) on.
    void ShowCard(Card card, double closeAt);
    void HideCard();
    bool cardShown() const;
    void ShowBanner(bool shown);
    bool bannerShown() const;
    // The pointer went down on the banner and is still held.
    bool bannerPressed() const;

    void Update() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void Build();
    void Invoke(const std::function<void()>& call) const;

    Callbacks _callbacks;
    engine::Ref<engine::SceneObject> _fullScreen;
    engine::Ref<engine::Text> _headline;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::SceneObject> _actionButton;
    engine::Ref<engine::SceneObject> _progress;
    engine::Ref<engine::RectTransform> _progressFill;
    engine::Ref<engine::SceneObject> _banner;
    engine::Ref<engine::Button> _bannerButton;
    Card _card = Card::Interstitial;
    double _shownAt = 0.0;
    double _closeAt = 0.0;
};

}  // namespace platform
