/*
 * Builds the whole sliding-board screen in code: services, camera, canvas, score boxes, buttons,
 * the grid of cells and the two result panels, then the objects that run the game. The small
 * helpers in the unnamed namespace each make one kind of widget and return the part the caller
 * still needs, such as a text to update or a button to listen to. BuildClassicScene passes those
 * parts to ScoreTracker and GameManager as Refs, and connects the buttons to the manager at the
 * end. Creation order matters, both for what is drawn on top and for what the game components find
 * when they start.
 */
#include "app/scenes/ClassicScene.h"

#include <string>
#include <string_view>

#include "app/scenes/ClassicTileStyles.h"
#include "app/scenes/GameSounds.h"
#include "app/scenes/Rgb.h"
#include "app/scenes/UiKit.h"
#include "board/AutoGridLayout.h"
#include "board/GameManager.h"
#include "board/KeyboardMoveInput.h"
#include "board/ScoreTracker.h"
#include "board/Tile.h"
#include "board/TileStyleHolder.h"
#include "board/TouchInputManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "services/sound/BtnClickSound.h"

namespace app {
namespace {

using engine::SceneObject;
using engine::Transform;
using services::LanguageKey;

constexpr const char* kCellSprite = "Board/Cell";
constexpr const char* kFrameSprite = "Board/Frame";
constexpr const char* kButtonSprite = "Board/Button";

using ui::Rgb;

// The palette around the cells: deep slate behind, a lighter slate for frames and boxes.
const glm::vec4 kBackground = Rgb(0x1E2633);
const glm::vec4 kFrame = Rgb(0x2C3747);
const glm::vec4 kSlot = Rgb(0x3A475A);
const glm::vec4 kCaption = Rgb(0x9FB0C6);
const glm::vec4 kWhite = Rgb(0xFFFFFF);
const glm::vec4 kAccent = Rgb(0xF39C4A);
const glm::vec4 kQuiet = Rgb(0x4A5A70);
const glm::vec4 kGo = Rgb(0x3FB596);
const glm::vec4 kGold = Rgb(0xFFD23F);

// Keeps the whole reference screen in view, whatever the window's shape: a screen wider than the
// reference fits its height, a narrower one its width (a desktop window is often landscape, and
// the board must not run off its bottom).
void FitReferenceScreen(engine::Canvas& canvas) {
    const glm::vec2 screen = canvas.screenSize();
    const glm::vec2 reference = canvas.referenceResolution;
    // A window with no height, or an unset reference, would make the ratios below divide by zero;
    // the canvas then keeps its earlier setting.
    if (screen.y <= 0.0f || reference.y <= 0.0f) return;
    // The reference ratio is 540 / 960 = 0.5625. A 1920 x 1080 window has 1.78 and gets 1 (match
    // the height); a 390 x 844 one has 0.46 and gets 0 (match the width).
    canvas.matchWidthOrHeight = screen.x / screen.y > reference.x / reference.y ? 1.0f : 0.0f;
}

// Follows the window as it is resized.
class ReferenceScreenFitter : public engine::Component {
public:
    // Runs each frame without comparing sizes, since the calculation is cheap and gives the same
    // value while the window stays the same.
    void Update() override {
        if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) FitReferenceScreen(*canvas);
    }
};

// The position is an offset from the anchor, which is a fraction of the parent: {0.5, 1} is the
// middle of the top edge, so a negative y there goes down into the screen.
SceneObject& RectObject(engine::World& world, Transform& parent, const char* name, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
    SceneObject& obj = world.CreateObject(name, &parent);
    obj.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return obj;
}

engine::Image& Face(SceneObject& obj, glm::vec4 color, const char* sprite) {
    auto& image = obj.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

// Centred text that lets the pointer through to what lies under it.
engine::Text& AddText(SceneObject& obj, std::string text, int fontSize, glm::vec4 color) {
    auto& label = obj.AddComponent<engine::Text>(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// A text that fills its parent (inset by margin on each side).
engine::Text& Caption(engine::World& world, Transform& parent, const char* name, std::string text,
                      int fontSize, glm::vec4 color, float margin = 0.0f) {
    SceneObject& obj = world.CreateObject(name, &parent);
    // A stretched rect takes its size as a difference from the parent's, so a margin of 8 becomes
    // -16 on each axis, 8 for either side.
    obj.AddComponent<engine::RectTransform>().Stretch(glm::vec2(-2.0f * margin));
    return AddText(obj, std::move(text), fontSize, color);
}

// Unlike Caption, it has a fixed size around a point measured from the parent's centre.
engine::Text& Label(engine::World& world, Transform& parent, const char* name, glm::vec2 position,
                    glm::vec2 size, std::string text, int fontSize, glm::vec4 color) {
    SceneObject& obj = RectObject(world, parent, name, {0.5f, 0.5f}, position, size);
    return AddText(obj, std::move(text), fontSize, color);
}

engine::Button& MakeButton(engine::World& world, Transform& parent, const char* name,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                           std::string_view captionKey) {
    // The face is what receives the pointer: the caption on top of it has raycastTarget off, so a
    // press on the letters still reaches the button. The wording is looked up once, here, and is
    // not refreshed by this code afterwards.
    SceneObject& obj = RectObject(world, parent, name, anchor, position, size);
    Face(obj, color, kButtonSprite);
    auto& button = obj.AddComponent<engine::Button>();
    obj.AddComponent<services::BtnClickSound>();
    Caption(world, obj.transform(), "Text", services::Language::GetNativeLanguage(captionKey), 26,
            kWhite, 8.0f);
    return button;
}

// A box with a small caption over a big number; the number's text is returned.
engine::Text& ScoreBox(engine::World& world, Transform& parent, const char* name, float x,
                       std::string_view captionKey) {
    // The boxes hang from the top edge. With x at -95 and 95 and a width of 170, their inner edges
    // lie at -10 and 10, a gap of 20; the two buttons below use the same columns.
    SceneObject& box = RectObject(world, parent, name, {0.5f, 1.0f}, {x, -150.0f}, {170.0f, 96.0f});
    Face(box, kFrame, kButtonSprite);
    Label(world, box.transform(), "Caption", {0.0f, 24.0f}, {160.0f, 30.0f},
          services::Language::GetNativeLanguage(captionKey), 20, kCaption);
    return Label(world, box.transform(), "Value", {0.0f, -14.0f}, {160.0f, 48.0f}, "0", 38, kWhite);
}

// The track names the face child, so the empty slot behind keeps its full size while the face
// grows.
engine::AnimationClip AppearClip() {
    using engine::AnimationTrack;
    // The new number grows out of its cell.
    return {"Appear",
            {AnimationTrack::Scale(glm::vec3(0.1f), glm::vec3(1.0f), 0.0f, 0.14f,
                                   engine::AnimationEase::OutQuad, board::Tile::kFaceChild)}};
}

// The second track takes over at 0.07 with the scale 1.2 that the first one ends on. Change either
// value in both tracks, or the face will jump.
engine::AnimationClip MergeClip() {
    using engine::AnimationTrack;
    // A short pop: a little bigger than the cell, and back.
    return {"Merge",
            {AnimationTrack::Scale(glm::vec3(1.0f), glm::vec3(1.2f), 0.0f, 0.07f,
                                   engine::AnimationEase::OutQuad, board::Tile::kFaceChild),
             AnimationTrack::Scale(glm::vec3(1.2f), glm::vec3(1.0f), 0.07f, 0.1f,
                                   engine::AnimationEase::InOutQuad, board::Tile::kFaceChild)}};
}

// One cell: the empty slot behind, the coloured face with its number, the animator on the cell.
void MakeCell(engine::World& world, Transform& grid, int row, int column) {
    const std::string name = "Cell_" + std::to_string(row) + "_" + std::to_string(column);
    SceneObject& cell = world.CreateObject(name, &grid);
    // No position or size is set, because the board's grid layout places the cell.
    cell.AddComponent<engine::RectTransform>();
    // The slot comes before the face, so it lies behind and shows when the face does not cover it.
    SceneObject& slot = world.CreateObject("Slot", &cell.transform());
    slot.AddComponent<engine::RectTransform>().Stretch();
    Face(slot, kSlot, kCellSprite).raycastTarget = false;
    SceneObject& face = world.CreateObject(board::Tile::kFaceChild, &cell.transform());
    face.AddComponent<engine::RectTransform>().Stretch();
    Face(face, kWhite, kCellSprite).raycastTarget = false;
    Caption(world, face.transform(), "Number", "", 52, kWhite, 8.0f);
    // The animator sits on the cell while its clips move the face child, so the face must carry
    // the name that the clips use, Tile::kFaceChild.
    auto& animator = cell.AddComponent<engine::Animator>();
    animator.SetClip(board::Tile::kAppearTrigger, AppearClip());
    animator.SetClip(board::Tile::kMergeTrigger, MergeClip());
    // Added after the face, the number and the animator, so these are already in place when the
    // tile is created.
    auto& tile = cell.AddComponent<board::Tile>();
    // The indices are set once the component exists, so nothing that runs inside AddComponent can
    // rely on them.
    tile.IndexForRow = row;
    tile.IndexForColumn = column;
}

// A full-screen veil with a card in the middle; inactive until the board shows it.
SceneObject& Panel(engine::World& world, Transform& parent, const char* name, glm::vec2 cardSize) {
    // The panel is returned still active; the caller fills the card and then switches it off. The
    // veil leaves raycastTarget at its default, whereas the images of the board turn it off.
    SceneObject& panel = world.CreateObject(name, &parent);
    panel.AddComponent<engine::RectTransform>().Stretch();
    panel.AddComponent<engine::Image>().color = Rgb(0x0C1118, 0.8f);
    // Over the board, which sits below the middle of the screen.
    SceneObject& card =
        RectObject(world, panel.transform(), "Card", {0.5f, 0.5f}, {0.0f, -80.0f}, cardSize);
    Face(card, kFrame, kFrameSprite);
    return panel;
}

}  // namespace

// Expects a world that holds no classic screen yet: apart from the audio and sound services, the
// objects are created without checking for earlier ones.
void BuildClassicScene(engine::World& world) {
    engine::Routines::Install(world);
    engine::RenderScene::Install(world);
    engine::UiSystem::Install(world);
    // Audio may already be there from an earlier scene, so it is installed only when missing.
    if (!world.FindService<engine::Audio>()) engine::Audio::Install(world);
    EnsureSoundService(world);

    SceneObject& cameraObj = world.CreateObject("Main Camera");
    cameraObj.AddComponent<engine::Camera>().backgroundColor = kBackground;

    SceneObject& canvasObj = world.CreateObject("Canvas");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {540.0f, 960.0f};
    // Fitted once right away, so the canvas has the proper scale before the fitter's first Update.
    FitReferenceScreen(canvas);
    canvasObj.AddComponent<ReferenceScreenFitter>();
    Transform& ct = canvasObj.transform();

    engine::Text& score = ScoreBox(world, ct, "ScoreBox", -95.0f, LanguageKey::Mini_CurrentScore);
    engine::Text& best = ScoreBox(world, ct, "BestBox", 95.0f, LanguageKey::Mini_BestScore);
    engine::Button& menu = MakeButton(world, ct, "MenuBtn", {0.5f, 1.0f}, {-95.0f, -258.0f},
                                      {170.0f, 68.0f}, kQuiet, LanguageKey::Game_Menu);
    engine::Button& again = MakeButton(world, ct, "NewGameBtn", {0.5f, 1.0f}, {95.0f, -258.0f},
                                       {170.0f, 68.0f}, kAccent, LanguageKey::Game_Again);
    // Read once and used for both menu buttons, so that their icons agree on the side.
    const bool rtl = ui::RightToLeft();
    ui::IconBesideCaption(menu, "Icon/Back", rtl);

    // The board: a frame whose grid sizes four columns of cells to fill it inside its margins.
    SceneObject& boardObj = RectObject(world, ct, "Board", {0.5f, 0.5f}, {0.0f, -100.0f},
                                       glm::vec2(classic::kBoardSize));
    Face(boardObj, kFrame, kFrameSprite).raycastTarget = false;
    auto& grid = boardObj.AddComponent<board::AutoGridLayout>(true, 4, 1);
    // Two margins and three gaps of 14 take 70 of the 500 units, leaving 430, or 107.5 for each of
    // the four columns.
    grid.padding = {14, 14, 14, 14};
    grid.spacing = glm::vec2(14.0f);
    grid.constraint = engine::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    // The grid takes its children in creation order, so the cells must be made row by row: row 1,
    // column 2 is child 1 * 4 + 2 = 6. The other loop order would show a cell at a place that
    // differs from its indices.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            MakeCell(world, boardObj.transform(), row, column);
    }

    // Both panels are made after the board and the top buttons, which puts them over everything
    // else on the canvas.
    SceneObject& won = Panel(world, ct, "GameWonPanel", {440.0f, 340.0f});
    // The result is used without a null check, so the child's name has to match the one Panel
    // gives its card.
    Transform& wonCard = won.Find("Card")->transform();
    Label(world, wonCard, "Title", {0.0f, 95.0f}, {400.0f, 80.0f},
          services::Language::GetNativeLanguage(LanguageKey::Game_Win), 56, kGold);
    engine::Button& keepOn = MakeButton(world, wonCard, "ContinueBtn", {0.5f, 0.5f}, {0.0f, -15.0f},
                                        {300.0f, 68.0f}, kGo, LanguageKey::Game_Continue);
    engine::Button& wonAgain =
        MakeButton(world, wonCard, "NewGameBtn", {0.5f, 0.5f}, {0.0f, -100.0f}, {300.0f, 68.0f},
                   kAccent, LanguageKey::Game_Again);

    SceneObject& over = Panel(world, ct, "GameOverPanel", {440.0f, 380.0f});
    Transform& overCard = over.Find("Card")->transform();
    Label(world, overCard, "ScoreLabel", {0.0f, 130.0f}, {400.0f, 36.0f},
          services::Language::GetNativeLanguage(LanguageKey::Mini_CurrentScore), 26, kCaption);
    // Starts at "0" and goes to the manager below as gameOverScoreText.
    engine::Text& finalScore =
        Label(world, overCard, "FinalScore", {0.0f, 70.0f}, {400.0f, 80.0f}, "0", 68, kWhite);
    engine::Button& overAgain =
        MakeButton(world, overCard, "NewGameBtn", {0.5f, 0.5f}, {0.0f, -40.0f}, {300.0f, 68.0f},
                   kAccent, LanguageKey::Game_Again);
    engine::Button& overMenu = MakeButton(world, overCard, "MenuBtn", {0.5f, 0.5f}, {0.0f, -125.0f},
                                          {300.0f, 68.0f}, kQuiet, LanguageKey::Game_Menu);
    ui::IconBesideCaption(overMenu, "Icon/Back", rtl);
    // Switched off only now that the cards are complete. The manager gets Refs to the panels, so
    // it does not have to search for inactive objects.
    won.SetActive(false);
    over.SetActive(false);

    // Score and styles first, then the controller: its creation registers the one instance that
    // the cells and the input components created after it read.
    auto& tracker = world.CreateObject("ScoreTracker")
                        .AddComponent<board::ScoreTracker>(engine::Ref<engine::Text>(score),
                                                           engine::Ref<engine::Text>(best));
    auto& styles = world.CreateObject("TileStyleHolder")
                       .AddComponent<board::TileStyleHolder>(MakeClassicTileStyles());
    // The manager's links to the screen are gathered first and moved in as one piece, so they are
    // complete at the moment it is created.
    board::GameManager::SceneData data;
    data.delay = classic::kStepDelay;
    data.gameOverScoreText = engine::Ref<engine::Text>(finalScore);
    data.gameOverPanel = engine::Ref<SceneObject>(over);
    data.gameWonPanel = engine::Ref<SceneObject>(won);
    data.tileStyleHolder = engine::Ref<board::TileStyleHolder>(styles);
    data.scoreTracker = engine::Ref<board::ScoreTracker>(tracker);
    auto& manager =
        world.CreateObject("GameManager").AddComponent<board::GameManager>(std::move(data));
    SceneObject& input = world.CreateObject("BoardInput");
    input.AddComponent<board::TouchInputManager>();
    input.AddComponent<board::KeyboardMoveInput>();

    // The listeners live on after this function returns, so each holds its own copy of the Ref
    // instead of the local reference. The test before the call skips it when there is no manager
    // to call.
    const engine::Ref<board::GameManager> gm(manager);
    const auto newGame = [gm] {
        if (gm) gm->StartNewGame();
    };
    const auto backMain = [gm] {
        if (gm) gm->BackMain();
    };
    // All three new-game buttons share one listener, so a restart does the same thing from the top
    // row and from either panel.
    again.onClick.AddListener(newGame);
    wonAgain.onClick.AddListener(newGame);
    overAgain.onClick.AddListener(newGame);
    menu.onClick.AddListener(backMain);
    overMenu.onClick.AddListener(backMain);
    keepOn.onClick.AddListener([gm] {
        if (gm) gm->ContinuePlayingUponWinning();
    });
}

}  // namespace app
