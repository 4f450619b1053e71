/*
 * Assembles the playable cube scene in code. Services are installed first, then come the camera,
 * the walled box, the launch and end markers and the canvas, and last the objects that run the
 * game: UIManager, Stage and InputManager. UIManager and Stage have to come late because they are
 * given Refs to labels and scenery made before them. One cube table feeds both the UIManager and
 * the starting arrangements, so both index the kinds alike.
 */
#include "app/scenes/PlozarScene.h"

#include "app/scenes/CubeTable.h"
#include "app/scenes/GameSounds.h"
#include "app/scenes/PlozarBackButton.h"
#include "app/scenes/PlozarPanels.h"
#include "app/scenes/PlozarTemplates.h"
#include "app/scenes/Rgb.h"
#include "cubegame/EndLine.h"
#include "cubegame/InputManager.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

using namespace plozar;

// Sideways speed of the aimed cube, units per second: the box's width in about a second and a half.
constexpr float kAimSpeed = 8.0f;

using ui::Rgb;

// A static box: a mesh and a solid collider of the same size.
engine::SceneObject& Block(engine::World& world, const char* name, glm::vec3 centre, glm::vec3 size,
                           glm::vec4 color, float friction = 0.4f) {
    engine::SceneObject& obj = world.CreateObject(name);
    obj.transform().SetLocalPosition(centre);
    // The scale sizes the mesh and the collider together; with no rigid body added, the block
    // stays put.
    obj.transform().SetLocalScale(size);
    obj.AddComponent<engine::MeshRenderer>().color = color;
    obj.AddComponent<engine::BoxCollider>().SetFriction(friction);
    return obj;
}

engine::Text& Label(engine::World& world, engine::Transform& parent, const char* name,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, int fontSize,
                    engine::TextAnchor align) {
    engine::SceneObject& obj = world.CreateObject(name, &parent);
    obj.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    auto& text = obj.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = align;
    text.color = {1, 1, 1, 1};
    text.outline = engine::TextOutline{};
    return text;
}

}  // namespace

void BuildPlozarScene(engine::World& world) {
    engine::Tweens::Install(world);
    engine::Routines::Install(world);
    engine::Physics::Install(world);
    engine::RenderScene::Install(world);
    engine::UiSystem::Install(world);
    // A world that already carries Audio keeps it; the services above are installed without such a
    // check.
    if (!world.FindService<engine::Audio>()) engine::Audio::Install(world);
    EnsureSoundService(world);

    // Camera behind and above the launch line, looking down the box.
    engine::SceneObject& cameraObj = world.CreateObject("Main Camera");
    // Pitched 39 degrees down from a height of 20, the view's centre line meets the floor about 20
    // / tan 39 = 24.7 ahead, near z = 13.7.
    cameraObj.transform().SetLocalPosition({0.0f, 20.0f, -11.0f});
    cameraObj.transform().SetLocalEulerAngles({39.0f, 0.0f, 0.0f});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = Rgb(0x22313F);
    camera.backgroundGradient = 0.6f;

    // The box: floor, two side walls running back to the launch area, the far wall.
    const float length = kFarWallZ + 8.0f;
    // With the far wall at 37 the length is 45 and the centre z is 15, so the floor runs from -7.5
    // to 37.5: from behind the launch line to half a unit under the far wall. Its centre lies half
    // its thickness below zero, which puts the top at y = 0.
    Block(world, "Floor", {0.0f, -0.5f, kFarWallZ - length * 0.5f + 0.5f},
          {kHalfWidth * 2.0f + 2.0f, 1.0f, length}, Rgb(0xE9E4D8), 0.4f)
        .GetComponent<engine::MeshRenderer>()
        ->finish = engine::MeshFinish::Wood;
    const float wallLength = kFarWallZ + 4.0f;
    const float wallZ = kFarWallZ - wallLength * 0.5f + 0.5f;
    // The wall centres sit half a thickness outside the half-width, so the inner faces are at x =
    // -6 and 6. Both walls run from z = -3.5 to 37.5, and their low friction lets cubes slide
    // along them.
    engine::SceneObject& left = Block(world, "LeftWall", {-kHalfWidth - 0.5f, 1.5f, wallZ},
                                      {1.0f, 3.0f, wallLength}, Rgb(0x5D7599), 0.1f);
    engine::SceneObject& right = Block(world, "RightWall", {kHalfWidth + 0.5f, 1.5f, wallZ},
                                       {1.0f, 3.0f, wallLength}, Rgb(0x5D7599), 0.1f);
    engine::SceneObject& far = Block(world, "Wall", {0.0f, 1.5f, kFarWallZ + 0.5f},
                                     {kHalfWidth * 2.0f + 2.0f, 3.0f, 1.0f}, Rgb(0x5D7599), 0.2f);

    // The launch marker and the end line with its volume across the box.
    engine::SceneObject& itemPos = world.CreateObject("ItemPos");
    // Half a cube's height up, so a cube placed here rests on the floor.
    itemPos.transform().SetLocalPosition({0.0f, kCubeScale * 0.5f, kLaunchZ});
    engine::SceneObject& endLine = world.CreateObject("EndLine");
    endLine.transform().SetLocalPosition({0.0f, 2.0f, kEndLineZ});
    endLine.transform().SetLocalScale({kHalfWidth * 2.0f, 4.0f, 0.5f});
    // A trigger reports the cubes that pass through it instead of stopping them.
    endLine.AddComponent<engine::BoxCollider>().SetTrigger(true);
    endLine.AddComponent<cubegame::EndLine>();
    engine::SceneObject& line = world.CreateObject("Line", &endLine.transform());
    // Local values are multiplied by the parent's scale, 4 in y: -0.49 * 4 + 2 = 0.04, so the
    // strip lies just above the floor, 12 wide and 0.4 * 0.5 = 0.2 deep.
    line.transform().SetLocalPosition({0.0f, -0.49f, 0.0f});
    line.transform().SetLocalScale({1.0f, 0.01f, 0.4f});
    line.AddComponent<engine::MeshRenderer>().color = Rgb(0xE63946);

    engine::SceneObject& arrangementPos = world.CreateObject("InitItemPos");
    // The height is zero because the arrangement templates lift each cube by half its size
    // themselves.
    arrangementPos.transform().SetLocalPosition({0.0f, 0.0f, kArrangementZ});

    // The canvas: scores at the top, the tip near the bottom, the panels over everything.
    engine::SceneObject& canvasObj = world.CreateObject("Canvas");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {540.0f, 960.0f};
    canvas.matchWidthOrHeight = 0.5f;
    engine::Transform& ct = canvasObj.transform();
    // The top corners hold the buttons, the scores the row under them.
    auto& current = Label(world, ct, "CurrentScore", {0.0f, 1.0f}, {150.0f, -112.0f},
                          {260.0f, 50.0f}, 30, engine::TextAnchor::MiddleLeft);
    auto& best = Label(world, ct, "BestScore", {1.0f, 1.0f}, {-150.0f, -112.0f}, {260.0f, 50.0f},
                       24, engine::TextAnchor::MiddleRight);
    AddPlozarBackButton(world, ct);
    auto& tip = Label(world, ct, "TipText", {0.5f, 0.0f}, {0.0f, 420.0f}, {480.0f, 60.0f}, 28,
                      engine::TextAnchor::MiddleCenter);
    tip.color = Rgb(0x2B2D42);  // dark on the light floor it stands over
    // A light edge keeps it readable where a restored board's cubes stand behind it.
    tip.outline = engine::TextOutline{Rgb(0xFFFFFF, 0.7f), {1.5f, -1.5f}};
    // Comes after the labels and the back button, so that an open panel dims them and takes their
    // taps.
    BuildPlozarPanels(ct);

    const auto table = MakeCubeTable();
    world.CreateObject("UIManager")
        .AddComponent<cubegame::UIManager>(cubegame::UIManager::SceneData{
            engine::Ref<engine::Text>(current), engine::Ref<engine::Text>(best),
            engine::Ref<engine::Text>(tip), table});

    cubegame::Stage::SceneData stage;
    // The first background and wall colours are the ones the camera and the walls were given
    // above.
    stage.bgColors = {Rgb(0x22313F), Rgb(0x2B2D42), Rgb(0x1D3557), Rgb(0x3C2A4D), Rgb(0x264653)};
    stage.wallColors = {Rgb(0x5D7599), Rgb(0x8D99AE), Rgb(0x457B9D), Rgb(0x9C6644), Rgb(0x6D597A)};
    stage.walls = {engine::Ref<engine::SceneObject>(far), engine::Ref<engine::SceneObject>(left),
                   engine::Ref<engine::SceneObject>(right)};
    stage.initItemsGos = MakeArrangementTemplates(table);
    stage.mergeEffect = MakeMergeEffectTemplate();
    stage.scoreTemplate = MakeScorePopupTemplate();
    // Made without the table: these cubes stay undrawn until they are dressed in a kind.
    stage.cubeTemplate = MakeCubeTemplate();
    stage.cubePos = engine::Ref<engine::SceneObject>(itemPos);
    stage.initItemPos = engine::Ref<engine::SceneObject>(arrangementPos);
    world.CreateObject("Stage").AddComponent<cubegame::Stage>(std::move(stage));
    world.CreateObject("InputManager").AddComponent<cubegame::InputManager>(kAimSpeed);
}

}  // namespace app
