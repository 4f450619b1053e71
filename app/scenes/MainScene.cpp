/*
 * Builds the mode menu from one table, kModes: each entry becomes a card in the carousel's content
 * and a dot below it. The work goes in passes because the parts depend on each other: the cards
 * are built first, then the component that centres them is added, and only then does each card get
 * the behaviour that needs the panel and that component. Behind the cards lie the glows, and
 * behind the title a set of cubes kept moving by looping tweens.
 */
#include "app/scenes/MainScene.h"

#include <array>
#include <string>

#include "app/scenes/ClassicScene.h"
#include "app/scenes/MenuCards.h"
#include "app/scenes/PageDots.h"
#include "app/scenes/UiBuild.h"
#include "cubegame/UIManager.h"
#include "cubegame/effects/CenterOnChild.h"
#include "cubegame/panels/MainPanel.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/language/Language.h"

namespace app {
namespace {

using ui::Rgb;

constexpr unsigned kBackground = 0x1B2541;

// The order here is the order of the cards from left to right. The array is static because each
// MenuCard keeps a pointer to its entry.
constexpr std::array<MenuMode, 2> kModes = {{
    {"CubeCard", "Plozar", "Menu_CubeMode", "Menu_CubeDesc", cubegame::UIManager::kBestScoreKey},
    {"ClassicCard", kClassicScene, "Menu_ClassicMode", "Menu_ClassicDesc", "HighScore"},
}};

// Numbered cubes drifting behind the title, each bobbing on its own beat.
void FloatingCubes(engine::World& world, engine::Transform& parent) {
    // One cube: its offset from the parent's top centre, its edge length, the number it shows, its
    // colour and the length of one full bob.
    struct Drifter {
        glm::vec2 at;
        float size;
        int number;
        unsigned color;
        float period;
    };
    constexpr Drifter kDrifters[] = {
        {{-205.0f, -78.0f}, 54.0f, 2, 0x3DA5D9, 2.6f},
        {{205.0f, -100.0f}, 46.0f, 8, 0x2EC4B6, 3.1f},
        {{-200.0f, -205.0f}, 34.0f, 4, 0xEA7317, 2.2f},
        {{196.0f, -218.0f}, 38.0f, 16, 0xE63946, 2.8f},
        {{-92.0f, -36.0f}, 28.0f, 32, 0x8E44AD, 3.4f},
        {{110.0f, -30.0f}, 24.0f, 64, 0x43AA8B, 2.4f},
    };
    // BuildMainScene has already called Install for this world; here it is called for the service
    // it returns.
    auto& tweens = engine::Tweens::Install(world);
    int i = 0;
    for (const Drifter& d : kDrifters) {
        engine::Image& cube = ui::Image(world, parent, "Drifter" + std::to_string(i++),
                                        {0.5f, 1.0f}, d.at, glm::vec2(d.size), Rgb(d.color, 0.55f));
        // The lighter strip is 0.18 of the size tall and raised by half of that, so it sits on the
        // cube's upper edge: for size 54, 9.72 tall and raised 4.86.
        ui::Image(world, cube.transform(), "Top", {0.5f, 1.0f}, {0.0f, d.size * 0.09f},
                  {d.size, d.size * 0.18f}, Rgb(0xFFFFFF, 0.18f));
        ui::Label(world, cube.transform(), "Number", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(d.size),
                  std::to_string(d.number), static_cast<int>(d.size * 0.45f), Rgb(0xFFFFFF, 0.8f));
        engine::SceneObject& obj = cube.gameObject();
        // Each half takes half the period and the second ends at d.at.y, so a repeat starts where
        // the last one ended, without a jump. The first cube rises 10 units in 1.3 seconds and
        // sinks in another 1.3.
        tweens.CreateSequence()
            .Append(tweens.LocalMoveAxis(obj, engine::Axis::Y, d.at.y + 10.0f, d.period * 0.5f)
                        .SetEase(engine::Ease::InOutSine))
            .Append(tweens.LocalMoveAxis(obj, engine::Axis::Y, d.at.y, d.period * 0.5f)
                        .SetEase(engine::Ease::InOutSine))
            .SetLoops(-1)
            .SetTarget(obj);
    }
}

}  // namespace

// A view of the static array, valid for as long as the program runs.
std::span<const MenuMode> MenuModes() {
    return kModes;
}

void BuildMainScene(engine::World& world) {
    engine::Tweens::Install(world);
    engine::Routines::Install(world);
    engine::UiSystem::Install(world);

    engine::SceneObject& cameraObj = world.CreateObject("Main Camera");
    cameraObj.AddComponent<engine::Camera>().backgroundColor = Rgb(kBackground);

    engine::SceneObject& canvasObj = world.CreateObject("Canvas");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {540.0f, 960.0f};
    // The whole menu stays in view in a landscape window too.
    canvas.screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    engine::Transform& ct = canvasObj.transform();

    // A soft glow behind the title and one behind the cards lift them off the background.
    ui::Image(world, ct, "TitleGlow", {0.5f, 1.0f}, {0.0f, -150.0f}, {620.0f, 360.0f},
              Rgb(0x3F6FD8, 0.35f), "SoftDot");
    ui::Image(world, ct, "CardGlow", {0.5f, 0.5f}, {0.0f, menu::kCarouselY}, {760.0f, 700.0f},
              Rgb(0x5A3FA0, 0.30f), "SoftDot");

    engine::SceneObject& panelObj = world.CreateObject("MainPanel", &ct);
    panelObj.AddComponent<engine::RectTransform>().Stretch();
    engine::Transform& pt = panelObj.transform();
    auto& panel = panelObj.AddComponent<cubegame::MainPanel>();

    FloatingCubes(world, pt);
    engine::Text& title = ui::Label(world, pt, "Title", {0.5f, 1.0f}, {0.0f, -140.0f},
                                    {480.0f, 100.0f}, "PLOZAR", 80, Rgb(0xFFD166));
    title.outline = engine::TextOutline{Rgb(0x7A3E00, 0.9f), {3.0f, -4.0f}};
    ui::Label(world, pt, "Subtitle", {0.5f, 1.0f}, {0.0f, -212.0f}, {480.0f, 40.0f},
              services::Language::GetNativeLanguage("Menu_Choose"), 26, Rgb(0xC9D6EA));

    // The carousel: a view as wide as the screen; the content, anchored and pivoted at the
    // view's left edge, lays the cards side by side. With cards 340 wide in a view 540 wide the
    // first card stands centred at the content's start position.
    engine::Image& view = ui::Image(world, pt, "Carousel", {0.5f, 0.5f}, {0.0f, menu::kCarouselY},
                                    menu::kViewSize, Rgb(0x000000, 0.0f));
    view.raycastTarget = true;  // a press between the cards still drags
    auto& scroll = view.gameObject().AddComponent<engine::ScrollView>();
    scroll.vertical = false;
    engine::SceneObject& contentObj = world.CreateObject("Content", &view.transform());
    auto& content = contentObj.AddComponent<engine::RectTransform>();
    content.anchorMin = content.anchorMax = content.pivot = {0.0f, 0.5f};
    // One gap fewer than there are cards: two cards give 340 * 2 + 30 = 710. The table must not be
    // empty, since size() - 1 is unsigned and would wrap.
    content.sizeDelta = {menu::kCardSize.x * static_cast<float>(kModes.size()) +
                             menu::kCardSpacing * static_cast<float>(kModes.size() - 1),
                         menu::kViewSize.y};
    auto& layout = contentObj.AddComponent<engine::HorizontalLayout>();
    layout.spacing = menu::kCardSpacing;
    layout.childAlignment = engine::TextAnchor::MiddleLeft;
    scroll.content = content;

    std::vector<MenuCard> cards;
    // Taken by reference on purpose: BuildMenuCard stores the address of the mode, and a loop copy
    // would leave each card with a dangling pointer.
    for (const MenuMode& mode : kModes)
        cards.push_back(BuildMenuCard(world, contentObj.transform(), mode));
    // Last, so that it finds the content and its cards, and hears each drag after the scroll view
    // has moved the content.
    auto& carousel =
        view.gameObject().AddComponent<cubegame::CenterOnChild>(cubegame::ScrollDir::Horizontal);
    // A second pass, because the carousel component these cards refer to doesn't exist while they
    // are being built.
    for (MenuCard& card : cards)
        AttachModeCard(card, panel, carousel);

    // The dots stand 30 units below the view's lower edge: -40 - 260 - 30 = -330 from the centre.
    AddPageDots(world, pt, carousel, {0.0f, menu::kCarouselY - menu::kViewSize.y * 0.5f - 30.0f},
                static_cast<int>(kModes.size()));
}

}  // namespace app
