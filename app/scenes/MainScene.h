#pragma once
// The scene "Main", the mode menu: the game's title, the modes as cards on a carousel (a
// horizontal scroll view that snaps the nearest card to the centre and shows it larger), page dots
// under it and room along the bottom for the banner. The menu panel "Canvas/MainPanel" carries
// MainPanel; each card carries the scene it loads, a setting of this scene (kMenuModes).
// Canvas units of a 540 x 960 reference screen.
#include <span>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace app {

inline constexpr const char* kMainScene = "Main";

namespace menu {
inline constexpr const char* kCarouselPath = "Canvas/MainPanel/Carousel";
inline constexpr const char* kContentPath = "Canvas/MainPanel/Carousel/Content";
inline constexpr glm::vec2 kViewSize{540.0f, 520.0f};
inline constexpr glm::vec2 kCardSize{340.0f, 470.0f};
inline constexpr float kCardSpacing = 30.0f;
// Where the carousel's centre stands above the canvas's centre.
inline constexpr float kCarouselY = -40.0f;
}  // namespace menu

// One card of the menu: its object's name, the scene it loads, its caption keys.
struct MenuMode {
    const char* card;
    const char* scene;
    std::string_view titleKey;
    std::string_view descriptionKey;
    const char* bestScoreKey;  // the preference that holds the mode's best score
};
std::span<const MenuMode> MenuModes();

void BuildMainScene(engine::World& world);

}  // namespace app
