/*
 * Draws a menu card out of plain images and labels, then gives it its behaviour in a separate
 * step. BuildMenuCard chooses colours and a preview picture by the mode's scene, builds both the
 * playable part and the notice, and returns pointers to the pieces in a MenuCard. AttachModeCard
 * later passes those pieces to a ModeCard component, once the carousel exists. The previews are
 * fixed pictures and run no game code.
 */
#include "app/scenes/MenuCards.h"

#include <string>

#include "app/scenes/ClassicScene.h"
#include "app/scenes/CubeTable.h"
#include "app/scenes/UiBuild.h"
#include "cubegame/effects/CenterOnChild.h"
#include "cubegame/panels/MainPanel.h"
#include "cubegame/panels/ModeCard.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/language/Language.h"

namespace app {
namespace {

using ui::Rgb;

// The card's main colour, and the darker one used behind the preview and for the notice.
struct CardLook {
    unsigned face;
    unsigned inset;
};

const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kMiddle{0.5f, 0.5f};

std::string Text(std::string_view key) {
    return services::Language::GetNativeLanguage(key);
}

// A cube as the game shows it: a front face with its number and a lighter top.
void PreviewCube(engine::World& world, engine::Transform& parent, glm::vec2 at, float size,
                 int index) {
    // Built on the first call and shared by all the cubes after it. The index is a position in
    // this table, not the number shown, and it isn't checked, so callers must stay inside the
    // table.
    static const auto table = MakeCubeTable();
    const auto& entry = table[static_cast<std::size_t>(index)];
    engine::Image& front =
        ui::Image(world, parent, "Cube" + entry.name, kMiddle, at, glm::vec2(size),
                  entry.color * glm::vec4(0.85f, 0.85f, 0.85f, 1));
    // A quarter of the way to white, while the front is darkened to 0.85: a channel of 0.4 gives
    // 0.34 in front and 0.55 on top.
    glm::vec4 top = glm::mix(entry.color, glm::vec4(1.0f), 0.25f);
    ui::Image(world, front.transform(), "Top", kTop, {0.0f, size * 0.14f}, {size, size * 0.28f},
              top);
    engine::Text& number =
        ui::Label(world, front.transform(), "Number", kMiddle, {0.0f, 0.0f}, glm::vec2(size),
                  entry.name, static_cast<int>(size * 0.5f), Rgb(0xFFFFFF));
    number.outline = engine::TextOutline{};
}

// The box seen from the launch line: a light floor, the red end line, cubes waiting to merge.
void CubePreview(engine::World& world, engine::Transform& inset) {
    ui::Image(world, inset, "Floor", kMiddle, {0.0f, -10.0f}, {250.0f, 200.0f}, Rgb(0xE9E4D8));
    // The walls are 12 wide and centred at 131 to either side, so their inner edges, at 125, meet
    // the edges of the 250 wide floor.
    ui::Image(world, inset, "LeftWall", kMiddle, {-131.0f, -10.0f}, {12.0f, 200.0f}, Rgb(0x5D7599));
    ui::Image(world, inset, "RightWall", kMiddle, {131.0f, -10.0f}, {12.0f, 200.0f}, Rgb(0x5D7599));
    ui::Image(world, inset, "EndLine", kMiddle, {0.0f, -40.0f}, {250.0f, 5.0f}, Rgb(0xE63946));
    PreviewCube(world, inset, {-66.0f, 50.0f}, 46.0f, 2);
    PreviewCube(world, inset, {-14.0f, 50.0f}, 46.0f, 0);
    PreviewCube(world, inset, {38.0f, 50.0f}, 46.0f, 3);
    PreviewCube(world, inset, {82.0f, 40.0f}, 40.0f, 0);
    PreviewCube(world, inset, {0.0f, -78.0f}, 56.0f, 0);
    // Spans y = -50 to -2. It starts at the upper edge of the front of the cube waiting at -78,
    // whose half size is 28, and crosses the end line.
    ui::Image(world, inset, "Aim", kMiddle, {0.0f, -26.0f}, {4.0f, 48.0f}, Rgb(0xFFFFFF, 0.85f));
}

// A 4 x 4 board with a game under way.
void ClassicPreview(engine::World& world, engine::Transform& inset) {
    constexpr float kBoard = 196.0f;
    constexpr float kGap = 8.0f;
    // Five gaps, one at each edge and three between the cells: (196 - 40) / 4 = 39.
    constexpr float kCell = (kBoard - 5.0f * kGap) / 4.0f;
    engine::Image& board =
        ui::Image(world, inset, "Board", kMiddle, {0.0f, 0.0f}, glm::vec2(kBoard), Rgb(0xBBADA0));
    struct Tile {
        int row, column, number;
        unsigned color;
    };
    constexpr Tile kTiles[] = {
        {0, 0, 2, 0xEEE4DA},  {0, 3, 4, 0xEDE0C8},   {1, 1, 8, 0xF2B179},
        {1, 2, 16, 0xF59563}, {2, 0, 4, 0xEDE0C8},   {2, 3, 32, 0xF67C5F},
        {3, 1, 64, 0xF65E3B}, {3, 2, 128, 0xEDCF72}, {3, 3, 2, 0xEEE4DA},
    };
    // Gives a cell's centre, measured from the middle of the board, with row 0 at the top. Cell
    // (0, 0) is at (-70.5, 70.5), and each column or row moves it by 47.
    const auto cellAt = [&](int row, int column) {
        return glm::vec2(-kBoard * 0.5f + kGap + kCell * 0.5f + column * (kCell + kGap),
                         kBoard * 0.5f - kGap - kCell * 0.5f - row * (kCell + kGap));
    };
    // All sixteen empty cells come first, so that the tiles made afterwards lie over them.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            ui::Image(world, board.transform(), "Cell" + std::to_string(r * 4 + c), kMiddle,
                      cellAt(r, c), glm::vec2(kCell), Rgb(0xCDC1B4));
    for (const Tile& t : kTiles) {
        engine::Image& tile =
            ui::Image(world, board.transform(), "Tile" + std::to_string(t.number), kMiddle,
                      cellAt(t.row, t.column), glm::vec2(kCell), Rgb(t.color));
        // The pale tiles 2 and 4 need dark digits, the stronger colours light ones. Three digits
        // get a smaller font to fit a cell 39 wide.
        const bool dark = t.number <= 4;
        ui::Label(world, tile.transform(), "Number", kMiddle, {0.0f, 0.0f}, glm::vec2(kCell),
                  std::to_string(t.number), t.number >= 100 ? 17 : 22,
                  dark ? Rgb(0x776E65) : Rgb(0xF9F6F2));
    }
}

}  // namespace

MenuCard BuildMenuCard(engine::World& world, engine::Transform& content, const MenuMode& mode) {
    // Compares the text, not the pointers. A scene other than the classic one gets the cube look
    // and preview.
    const bool classic = std::string_view(mode.scene) == kClassicScene;
    const CardLook look = classic ? CardLook{0xE9784A, 0xB9552E} : CardLook{0x3F6FD8, 0x2A4FA8};
    MenuCard out;
    // Only the address is kept, so the mode must outlive the card; AttachModeCard reads the scene
    // through it.
    out.mode = &mode;

    // The card itself is an invisible hit area; its shadow and face are drawn inside it.
    engine::Image& hit = ui::Image(world, content, mode.card, {0.0f, 1.0f}, {0.0f, 0.0f},
                                   menu::kCardSize, Rgb(0x000000, 0.0f));
    hit.raycastTarget = true;
    hit.gameObject().AddComponent<engine::Button>();
    out.card = &hit.gameObject();
    engine::Transform& card = hit.transform();
    const glm::vec2 size = menu::kCardSize;
    // Made before the face so that the face covers it. Being 8 wider, 4 taller and 8 lower, it
    // shows 4 units at each side and 10 below, and nothing above.
    ui::Image(world, card, "Shadow", kMiddle, {0.0f, -8.0f}, size + glm::vec2(8.0f, 4.0f),
              Rgb(0x05070F, 0.28f));
    ui::Image(world, card, "Face", kMiddle, {0.0f, 0.0f}, size, Rgb(look.face));
    ui::Image(world, card, "Shine", kTop, {0.0f, -4.0f}, {size.x, 8.0f}, Rgb(0xFFFFFF, 0.22f));

    engine::Image& inset =
        ui::Image(world, card, "Preview", kTop, {0.0f, -140.0f}, {300.0f, 240.0f}, Rgb(look.inset));
    if (classic)
        ClassicPreview(world, inset.transform());
    else
        CubePreview(world, inset.transform());

    engine::Text& name = ui::Label(world, card, "Title", kMiddle, {0.0f, -40.0f}, {300.0f, 52.0f},
                                   Text(mode.titleKey), 38, Rgb(0xFFFFFF));
    name.outline = engine::TextOutline{Rgb(0x000000, 0.35f), {2.0f, -2.0f}};
    ui::Label(world, card, "Description", kMiddle, {0.0f, -82.0f}, {304.0f, 30.0f},
              Text(mode.descriptionKey), 19, Rgb(0xFFFFFF, 0.88f));
    // What only a mode this build has shows: its best score and the play button.
    engine::RectTransform& playable =
        ui::Rect(world, card, "Playable", kMiddle, {0.0f, 0.0f}, size);
    engine::Transform& pt = playable.transform();
    out.playable = &playable.gameObject();
    // The best score stays 0 when there is no preferences service or nothing is stored under the
    // key. It is read once, as the card is built, and the label isn't updated here later.
    int best = 0;
    if (auto* prefs = world.FindService<engine::Preferences>())
        best = prefs->GetInt(mode.bestScoreKey, 0);
    ui::Label(world, pt, "Best", kMiddle, {0.0f, -116.0f}, {300.0f, 30.0f},
              Text("Mini_BestScore") + " : " + std::to_string(best), 20, Rgb(0xFFE8A3));
    // The same pill in a darker green, 6 units lower, gives the button its raised edge.
    ui::Pill(world, pt, "PlayShadow", kMiddle, {0.0f, -184.0f}, {210.0f, 66.0f}, Rgb(0x15803D));
    engine::Image& play =
        ui::Pill(world, pt, "PlayBtn", kMiddle, {0.0f, -178.0f}, {210.0f, 66.0f}, Rgb(0x22C55E));
    play.raycastTarget = true;
    engine::Text& caption = ui::Label(world, play.transform(), "Text", kMiddle, {0.0f, 2.0f},
                                      {210.0f, 66.0f}, Text("Menu_Play"), 32, Rgb(0xFFFFFF));
    caption.outline = engine::TextOutline{Rgb(0x14532D, 0.8f), {1.5f, -2.0f}};
    out.play = &play.gameObject().AddComponent<engine::Button>();

    // Takes the same place as the play button, at -178. Both are built here, and ModeCard is
    // handed the two objects to choose between.
    engine::Image& notice =
        ui::Pill(world, card, "Notice", kMiddle, {0.0f, -178.0f}, {250.0f, 60.0f}, Rgb(look.inset));
    ui::Label(world, notice.transform(), "Text", kMiddle, {0.0f, 0.0f}, {250.0f, 60.0f},
              Text("Menu_ComingSoon"), 26, Rgb(0xFFFFFF, 0.9f));
    out.notice = &notice.gameObject();
    return out;
}

// The card, its mode and the pieces must be filled in by BuildMenuCard first, as the pointers are
// used without a check. The scene name, the panel, the carousel and the pieces go to ModeCard
// together as it is created.
void AttachModeCard(const MenuCard& card, cubegame::MainPanel& panel,
                    cubegame::CenterOnChild& carousel) {
    card.card->AddComponent<cubegame::ModeCard>(cubegame::ModeCard::SceneData{
        card.mode->scene, engine::Ref<cubegame::MainPanel>(panel),
        engine::Ref<cubegame::CenterOnChild>(carousel), engine::Ref<engine::Button>(card.play),
        engine::Ref<engine::SceneObject>(card.notice),
        engine::Ref<engine::SceneObject>(card.playable)});
}

}  // namespace app
