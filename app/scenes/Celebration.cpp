/*
 * Builds the celebration as a tree of scene objects and hands references to its parts to the
 * effect components. BuildWinEffect is the entry: it makes the inactive root, a ribbon spawner
 * with its templates, two position markers and the like graphic, and joins them in the WinEffect
 * component last. BuildLike works the same way one level down, gathering lights, parts and markers
 * in a SceneData that it then moves into LikeEffect. The code here sets only the starting layout;
 * movement is left to the components.
 */
#include "app/scenes/Celebration.h"

#include <string>

#include "app/scenes/AboveTopEdge.h"
#include "app/scenes/UiKit.h"
#include "cubegame/effects/LikeEffect.h"
#include "cubegame/effects/Ribbon.h"
#include "cubegame/effects/WinEffect.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

using ui::Rgb;

// Every piece of the celebration lets clicks through to the buttons under it.
engine::Image& Piece(engine::Transform& parent, std::string name, glm::vec2 position,
                     glm::vec2 size, glm::vec4 color, std::string sprite) {
    engine::Image& image =
        ui::Picture(parent, std::move(name), position, size, color, std::move(sprite));
    image.raycastTarget = false;
    return image;
}

engine::ObjectTemplate RibbonTemplate(std::string name, glm::vec2 size, glm::vec4 color,
                                      std::string sprite) {
    // The lambda keeps its own copies of size, colour and sprite, because it can run after this
    // function has returned.
    return engine::ObjectTemplate(name, [size, color, sprite](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Place(ui::kCentre, {0.0f, 0.0f}, size);
        auto& image = root.AddComponent<engine::Image>();
        image.color = color;
        image.sprite = sprite;
        image.raycastTarget = false;
    });
}

// A node of zero size that shows nothing: it only records a position in the parent's space.
engine::SceneObject& Marker(engine::Transform& parent, std::string name, glm::vec2 position) {
    return ui::Node(parent, std::move(name), position, {0.0f, 0.0f});
}

// A heart with three little companions that bounce outward and back, and three lights that
// pulse behind it.
engine::SceneObject& BuildLike(engine::Transform& parent, glm::vec2 at) {
    engine::SceneObject& like = ui::Node(parent, "LikeEffect", at, {200.0f, 180.0f});
    engine::Transform& t = like.transform();
    cubegame::LikeEffect::SceneData data;
    struct Light {
        glm::vec2 at;
        float size;
        unsigned rgb;
    };
    // The lights are made before the heart and the parts, which keeps them behind as earlier
    // siblings.
    for (const Light& l : {Light{{0, 0}, 250, 0xFFD166}, Light{{-62, 46}, 120, 0xFF8FAB},
                           Light{{66, -40}, 110, 0xFFF3B0}}) {
        // The number is taken before the light is appended, so the names run from Light1 to
        // Light3.
        engine::Image& glow = Piece(t, "Light" + std::to_string(data.lightEffects.size() + 1), l.at,
                                    {l.size, l.size}, Rgb(l.rgb, 0.75f), "SoftDot");
        data.lightEffects.emplace_back(glow.gameObject());
    }
    Piece(t, "Heart", {0.0f, 0.0f}, {150.0f, 136.0f}, Rgb(0xFF4D6D), "Fx/Heart");
    struct Part {
        const char* sprite;
        glm::vec2 at;
        glm::vec2 out;  // how far it bounces
        float size;
        unsigned rgb;
    };
    const Part parts[] = {{"Fx/Heart", {-84, 62}, {-20, 18}, 44, 0xFF8FAB},
                          {"Fx/Star", {88, 70}, {18, 20}, 42, 0xFFD166},
                          {"Fx/Star", {92, -58}, {22, -12}, 28, 0xFFF3B0}};
    int n = 0;
    for (const Part& p : parts) {
        const std::string index = std::to_string(++n);
        // The three lists are filled in the same pass, so one index means the same part in each of
        // them. The end marker is the start plus the bounce: the first part goes from (-84, 62) to
        // (-104, 80).
        data.likesStartPos.emplace_back(Marker(t, "Part" + index + "Start", p.at));
        data.likesEndPos.emplace_back(Marker(t, "Part" + index + "End", p.at + p.out));
        // Hearts are a little wider than high: size 44 gives 44 by 39.6. The stars stay square.
        const float h = std::string(p.sprite) == "Fx/Heart" ? p.size * 0.9f : p.size;
        data.likes.emplace_back(
            Piece(t, "Part" + index, p.at, {p.size, h}, Rgb(p.rgb), p.sprite).gameObject());
    }
    like.AddComponent<cubegame::LikeEffect>(std::move(data));
    return like;
}

}  // namespace

std::vector<engine::ObjectTemplate> MakeRibbonTemplates() {
    return {
        RibbonTemplate("RibbonStreamer", {24.0f, 90.0f}, Rgb(0xFF5D8F), "Fx/Streamer"),
        RibbonTemplate("RibbonConfetti", {28.0f, 28.0f}, Rgb(0xFFD23F), "Fx/Confetti"),
        RibbonTemplate("RibbonStar", {40.0f, 40.0f}, Rgb(0x3EC1D3), "Fx/Star"),
        RibbonTemplate("RibbonStrip", {13.0f, 60.0f}, Rgb(0x9B5DE5), ""),
        RibbonTemplate("RibbonDot", {22.0f, 22.0f}, Rgb(0x7BD389), "Circle"),
    };
}

engine::SceneObject& BuildWinEffect(engine::Transform& parent) {
    // Every anchor of the chain down to the spawner lies on a bottom edge, so that the ribbons'
    // height 0 is the bottom of the screen (the spawner stays above the top edge).
    engine::SceneObject& effect = ui::Cover(parent, "WinEffect");
    // With the pivot on the bottom edge, the local origin of the root lies at the bottom centre.
    effect.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
    effect.SetActive(false);
    engine::Transform& t = effect.transform();

    engine::SceneObject& spawner = ui::Node(t, "Ribbons", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
    spawner.AddComponent<AboveTopEdge>(40.0f);
    auto& ribbon = spawner.AddComponent<cubegame::Ribbon>(MakeRibbonTemplates());

    // The like graphic rests beyond the right edge and is shown beside the title, stuck on the
    // card's corner.
    const glm::vec2 rest{720.0f, 300.0f};
    // Both markers have height 300, so the path between them is level and 544 units long. The
    // graphic itself is built at the start marker's position; change rest and both move together.
    Marker(t, cubegame::WinEffect::kStartMarker, rest);
    Marker(t, cubegame::WinEffect::kEndMarker, {176.0f, 300.0f});
    engine::SceneObject& like = BuildLike(t, rest);

    effect.AddComponent<cubegame::WinEffect>(engine::Ref<cubegame::Ribbon>(ribbon),
                                             engine::Ref<engine::SceneObject>(like));
    return effect;
}

}  // namespace app
