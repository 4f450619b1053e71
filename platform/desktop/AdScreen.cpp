/*
 * Builds the ad widgets once, hidden, and afterwards only switches them on and off and rewrites
 * their contents. ShowCard stores the card kind and its two times; Update then derives the
 * countdown, the close button's state and the progress bar afresh from game time, so no counter is
 * kept between frames. Clicks change nothing here: they go out through the stored callbacks, and
 * whoever set those decides what to hide or show next. The widget references are tested before
 * use, so a widget that is gone is skipped.
 */
#include "platform/desktop/AdScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

using engine::SceneObject;
using engine::TextAnchor;

// Splits a 0xRRGGBB value into channels from 0 to 1: 0xF4B36B gives 244/255, 179/255 and 107/255,
// about 0.96, 0.70 and 0.42. Alpha is passed separately.
glm::vec4 Rgb(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

constexpr unsigned kInk = 0x5B5048;
constexpr const char* kCloseMark = "\u00D7";

SceneObject& Box(engine::World& world, engine::Transform& parent, const char* name,
                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    SceneObject& obj = world.CreateObject(name, &parent);
    obj.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    obj.AddComponent<engine::Image>().color = color;
    return obj;
}

engine::Text& Label(engine::World& world, engine::Transform& parent, const char* name,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::string text,
                    int fontSize, glm::vec4 color) {
    SceneObject& obj = world.CreateObject(name, &parent);
    obj.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    auto& label = obj.AddComponent<engine::Text>(std::move(text));
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;  // a label never hides the button it sits on
    return label;
}

// The picture of the card: a classic board part way through a game.
void BuildBoard(engine::World& world, engine::Transform& card) {
    constexpr float kSide = 320.0f, kGap = 10.0f;
    // Four tiles and five gaps, the outer edges included, fill the side: (320 - 50) / 4 = 67.5
    // units per tile.
    constexpr float kTile = (kSide - 5.0f * kGap) / 4.0f;
    SceneObject& board =
        Box(world, card, "Board", {0.5f, 0.5f}, {0.0f, 30.0f}, {kSide, kSide}, Rgb(0xAE9F8F));
    constexpr std::array<int, 16> kNumbers = {2,    4,    8,  16,  //
                                              256,  128,  64, 32,  //
                                              512,  1024, 0,  2,   //
                                              2048, 0,    4,  0};
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        const int n = kNumbers[i];
        const float col = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
        // Centre of the tile relative to the board's centre. Index 0 lands at (-116.25, 116.25);
        // index 6 is column 2, row 1, so it lands at (38.75, 38.75). Rows are subtracted because y
        // grows upwards.
        const glm::vec2 at{-kSide * 0.5f + kGap + kTile * 0.5f + col * (kTile + kGap),
                           kSide * 0.5f - kGap - kTile * 0.5f - row * (kTile + kGap)};
        // The power of two picks the shade: 8 gives 3 and 2048 gives 11, the last of the twelve
        // entries. An empty cell takes shade 0 without a logarithm, since log2 of 0 is minus
        // infinity. A number above 2048 would need another shade.
        const int shade = n == 0 ? 0 : static_cast<int>(std::log2(static_cast<double>(n)));
        static constexpr std::array<unsigned, 12> kShades = {
            0xCDC1B4, 0xF3EBDD, 0xEFDFC1, 0xF4B36B, 0xF28C4E, 0xEE6A44,
            0xE04A2F, 0xE9C46A, 0xE6B94B, 0xE2AE32, 0xDDA21E, 0xD4940C};
        SceneObject& tile = Box(world, board.transform(), "Tile", {0.5f, 0.5f}, at, {kTile, kTile},
                                Rgb(kShades[static_cast<std::size_t>(shade)]));
        tile.GetComponent<engine::Image>()->raycastTarget = false;
        if (n == 0) continue;
        const std::string digits = std::to_string(n);
        // Longer numbers get a smaller font so that they fit the same tile: 64 uses 30, 512 uses
        // 26 and 2048 uses 21.
        const int size = digits.size() <= 2 ? 30 : digits.size() == 3 ? 26 : 21;
        Label(world, tile.transform(), "Number", {0.5f, 0.5f}, {0.0f, 0.0f}, {kTile, kTile}, digits,
              size, n <= 4 ? Rgb(kInk) : Rgb(0xFFFFFF));
    }
}

}  // namespace

AdScreen& AdScreen::Create(engine::World& world) {
    SceneObject& root = world.CreateObject(kCanvasName);
    // The root stays inactive until the canvas settings, the widgets and the survival across scene
    // loads are all in place, so it is never active half built.
    root.SetActive(false);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {540.0f, 960.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = kSortingOrder;
    AdScreen& screen = root.AddComponent<AdScreen>();
    screen.Build();
    world.DontDestroyOnLoad(root);
    root.SetActive(true);
    return screen;
}

void AdScreen::Build() {
    engine::World& w = world();
    engine::Transform& root = transform();

    // The full-screen advertisement: its backdrop takes every pointer event above the game.
    SceneObject& full = w.CreateObject("FullScreenAd", &root);
    full.AddComponent<engine::RectTransform>().Stretch();
    full.AddComponent<engine::Image>().color = Rgb(0x0F1119, 0.92f);
    _fullScreen = engine::Ref<SceneObject>(full);

    SceneObject& card = Box(w, full.transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f},
                            {460.0f, 720.0f}, Rgb(0xFAF6EE));
    SceneObject& badge = Box(w, card.transform(), "Badge", {0.0f, 1.0f}, {42.0f, -28.0f},
                             {56.0f, 28.0f}, Rgb(0xF4B36B));
    Label(w, badge.transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 28.0f}, "Ad", 16,
          Rgb(kInk));
    _headline = engine::Ref<engine::Text>(Label(w, card.transform(), "Headline", {0.5f, 1.0f},
                                                {0.0f, -72.0f}, {420.0f, 36.0f}, "Sponsored", 21,
                                                Rgb(0x8A7D72)));
    Label(w, card.transform(), "Title", {0.5f, 1.0f}, {0.0f, -126.0f}, {420.0f, 60.0f},
          "Classic Board", 46, Rgb(kInk));
    BuildBoard(w, card.transform());
    Label(w, card.transform(), "Tagline", {0.5f, 0.0f}, {0.0f, 178.0f}, {420.0f, 56.0f},
          "Slide the tiles, merge the numbers, reach 2048.", 20, Rgb(0x8A7D72));
    SceneObject& action = Box(w, card.transform(), "ActionBtn", {0.5f, 0.0f}, {0.0f, 88.0f},
                              {280.0f, 70.0f}, Rgb(0x3A7D44));
    // The lambda reads _callbacks at the time of the click, not now, so SetCallbacks may come
    // after Build and may replace the callbacks later.
    action.AddComponent<engine::Button>().onClick.AddListener(
        [this] { Invoke(_callbacks.action); });
    Label(w, action.transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 70.0f}, "Play now",
          28, Rgb(0xFFFFFF));
    _actionButton = engine::Ref<SceneObject>(action);
    // A rewarded video shows how much of it is left to watch where the others have their button.
    SceneObject& progress = Box(w, card.transform(), "Progress", {0.5f, 0.0f}, {0.0f, 110.0f},
                                {280.0f, 14.0f}, Rgb(0xE4DCCF));
    SceneObject& fill = Box(w, progress.transform(), "Fill", {0.0f, 0.5f}, {0.0f, 0.0f},
                            {0.0f, 14.0f}, Rgb(0x3A7D44));
    auto* fillRect = fill.GetComponent<engine::RectTransform>();
    // With the pivot on its left edge the fill keeps that edge in place and grows to the right as
    // Update widens it.
    fillRect->pivot = {0.0f, 0.5f};
    _progressFill = engine::Ref<engine::RectTransform>(fillRect);
    _progress = engine::Ref<SceneObject>(progress);

    SceneObject& close = Box(w, full.transform(), "CloseBtn", {1.0f, 1.0f}, {-50.0f, -50.0f},
                             {64.0f, 64.0f}, Rgb(0xFFFFFF, 0.2f));
    auto& closeButton = close.AddComponent<engine::Button>();
    closeButton.onClick.AddListener([this] { Invoke(_callbacks.close); });
    _closeButton = engine::Ref<engine::Button>(closeButton);
    _countdown = engine::Ref<engine::Text>(Label(w, close.transform(), "Countdown", {0.5f, 0.5f},
                                                 {0.0f, 0.0f}, {64.0f, 64.0f}, kCloseMark, 32,
                                                 Rgb(0xFFFFFF)));
    // Hidden through its own active flag, which cardShown reads; the root itself stays active so
    // the banner can show without the card.
    full.SetActive(false);

    // The banner: the network's standard size, centred along the bottom edge.
    SceneObject& banner =
        Box(w, root, "Banner", {0.5f, 0.0f}, {0.0f, 25.0f}, {320.0f, 50.0f}, Rgb(0x2B5C73));
    auto& bannerButton = banner.AddComponent<engine::Button>();
    bannerButton.onClick.AddListener([this] { Invoke(_callbacks.bannerClick); });
    _bannerButton = engine::Ref<engine::Button>(bannerButton);
    SceneObject& bannerBadge = Box(w, banner.transform(), "Badge", {0.0f, 0.5f}, {24.0f, 0.0f},
                                   {32.0f, 20.0f}, Rgb(0xF4B36B));
    Label(w, bannerBadge.transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {32.0f, 20.0f}, "Ad", 12,
          Rgb(kInk));
    Label(w, banner.transform(), "Text", {0.5f, 0.5f}, {18.0f, 0.0f}, {270.0f, 50.0f},
          "Classic Board \u00B7 tap to play", 19, Rgb(0xFFFFFF));
    _banner = engine::Ref<SceneObject>(banner);
    banner.SetActive(false);
}

// Calling an empty std::function throws, so a click with no callback set is ignored here.
void AdScreen::Invoke(const std::function<void()>& call) const {
    if (call) call();
}

// Starts a card at the current game time. A rewarded card swaps the action button for the progress
// bar; the other kinds do the reverse. Calling it while a card is up replaces that card and
// restarts its times.
void AdScreen::ShowCard(Card card, double closeAt) {
    _card = card;
    _shownAt = world().time().time;
    _closeAt = closeAt;
    if (auto* action = _actionButton.get()) action->SetActive(card != Card::Rewarded);
    if (auto* progress = _progress.get()) progress->SetActive(card == Card::Rewarded);
    if (auto* full = _fullScreen.get()) full->SetActive(true);
    // Must follow the activation above, because Update returns early while the card is hidden.
    // Without this call the card would keep the previous card's headline, countdown and close
    // button state until the next Update.
    Update();
}

void AdScreen::HideCard() {
    if (auto* full = _fullScreen.get()) full->SetActive(false);
}

bool AdScreen::cardShown() const {
    const SceneObject* full = _fullScreen.get();
    return full && full->activeSelf();
}

void AdScreen::ShowBanner(bool shown) {
    if (auto* banner = _banner.get()) banner->SetActive(shown);
}

bool AdScreen::bannerShown() const {
    const SceneObject* banner = _banner.get();
    return banner && banner->activeSelf();
}

bool AdScreen::bannerPressed() const {
    const engine::Button* button = _bannerButton.get();
    return button && button->isPressed();
}

void AdScreen::Update() {
    if (!cardShown()) return;
    const double left = _closeAt - world().time().time;
    const bool waiting = left > 1e-9;
    // Rounds up, so 4.2 seconds left reads 5 and the count never shows 0 while the button is still
    // locked. The small tolerance absorbs floating-point error: a hair over 3 seconds reads 3, not
    // 4.
    const int seconds = waiting ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
    if (auto* button = _closeButton.get()) button->interactable = !waiting;
    if (auto* fill = _progressFill.get()) {
        const double span = _closeAt - _shownAt;
        // Share of the wait that has passed. Shown at 10 and closable at 15, at time 12 there are
        // 3 of 5 seconds left, so 0.4 is watched and the fill is 112 wide. A closeAt at or before
        // the start counts as fully watched, which also avoids dividing by zero.
        const double watched = span > 0.0 ? std::clamp(1.0 - left / span, 0.0, 1.0) : 1.0;
        // 280 is the width Build gives the progress bar, so the two must change together.
        fill->sizeDelta.x = static_cast<float>(280.0 * watched);
    }
    if (auto* countdown = _countdown.get())
        countdown->text = waiting ? std::to_string(seconds) : std::string(kCloseMark);
    if (auto* headline = _headline.get()) {
        switch (_card) {
            case Card::Interstitial:
            case Card::BannerPage:
                headline->text = "Sponsored";
                break;
            case Card::Rewarded:
                headline->text =
                    waiting ? "Rewarded video \u00B7 reward in " + std::to_string(seconds) + " s"
                            : std::string("Rewarded video \u00B7 reward earned");
                break;
        }
    }
}

void AdScreen::Describe(nlohmann::ordered_json& state) const {
    if (cardShown()) {
        static constexpr const char* kCards[] = {"interstitial", "rewarded", "banner page"};
        // Indexed by the enumerator's value, so the words must keep the order of Card.
        state["card"] = kCards[static_cast<int>(_card)];
        const double left = _closeAt - world().time().time;
        // Seconds left to two decimals, 3.14159 becoming 3.14, and 0 once the close time has
        // passed.
        state["closeIn"] = left > 0.0 ? std::round(left * 100.0) / 100.0 : 0.0;
    } else {
        state["card"] = nullptr;
    }
    state["bannerShown"] = bannerShown();
    // Runs last, so the callback adds to an object that already holds the screen's own keys and
    // could overwrite them.
    if (_callbacks.describe) _callbacks.describe(state);
}

}  // namespace platform
