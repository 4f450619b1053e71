/*
 * Runs the real scene headless, swaps its opening cubes for a laid-out pile and advances it by
 * kStep per frame. The constructor leaves the waiting cube and the pile in place, and Plan()
 * copies the boxes as they stand, so it has to be called before further frames move them. Frame()
 * steps the world, reads the draw lists and counts the frame. FrameWithShots() swaps cubes or
 * queues input first and then goes through Frame(), so the same counter sets the shot phase. The
 * other methods query the live world for the benchmark's checks and counters.
 */
#include "PlozarGame.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/scenes/PlozarScene.h"
#include "cubegame/CubeItem.h"
#include "cubegame/InitItems.h"
#include "cubegame/Stage.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/PlacedCube.h"

namespace plozar_bench {
namespace {

using testing_support::PlaceCube;

constexpr int kPileIndex = 4;   // 32s and 64s: nothing the shots make (2s and 4s) merges with them
constexpr int kShotIndex = 0;   // the waiting cube and its twin are 2s; their merge makes a 4
constexpr float kTwinZ = 9.0f;  // beyond the end line, in the line of fire
constexpr glm::vec2 kPointer{270.0f, 200.0f};

// The launch cube is told apart by its active AimSprite child. A cube without that child, or with
// it switched off, counts as already launched or laid out.
bool Waiting(const cubegame::CubeItem& cube) {
    const engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
    return aim && aim->activeSelf() && !cube.IsDestroyed();
}

bool Drawn(const engine::SceneObject& object) {
    const auto* mesh = object.GetComponent<engine::MeshRenderer>();
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return (mesh && mesh->isActiveAndEnabled()) || (sprite && sprite->isActiveAndEnabled());
}

// Walks the whole subtree: an object that draws nothing is skipped, but its children are still
// visited. toBody takes world space to the body's frame, so each stored matrix keeps the child's
// scale and world pose = body pose * stored matrix.
void AddDrawnDescendants(const engine::Transform& t, const glm::mat4& toBody, BodyPlan& body) {
    for (const engine::Transform* child : t.children()) {
        if (Drawn(child->gameObject()))
            body.children.push_back(toBody * child->localToWorldMatrix());
        AddDrawnDescendants(*child, toBody, body);
    }
}

// Marks the cubes the benchmark laid out.
struct PileCube : engine::Component {};

// The marker component decides, not the number, so a cube the shots made is never taken for one of
// the pile.
bool InPile(const cubegame::CubeItem& c) {
    return c.gameObject().GetComponent<PileCube>() != nullptr;
}

}  // namespace

PlozarGame::PlozarGame(int count, bool sleeping) {
    engine::Log::SetEcho(false);
    engine::Random::Seed(3);
    engine::Input::Install(_world).SetScreenSize({540, 960});
    _world.EmplaceService<engine::Preferences>();
    engine::Audio::Install(_world);
    _world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
    _world.LoadSceneNow(app::kPlozarScene);
    _physics = &_world.Service<engine::Physics>();
    _physics->SetSleepingAllowed(sleeping);
    // 150 frames of 0.02 s make three seconds of game.
    for (int i = 0; i < 150; ++i)  // the opening arrangement plays out, a cube waits on the line
        _world.Frame(kStep);
    _world.ForEachObjectOfType<cubegame::InitItems>(
        [&](cubegame::InitItems& items) { _world.Destroy(items.gameObject()); });
    _world.ForEachObjectOfType<cubegame::CubeItem>([&](cubegame::CubeItem& c) {
        if (!Waiting(c)) _world.Destroy(c.gameObject());
    });
    // One frame runs between the destroys and the new pile, so the pile is laid out after the
    // world has had a frame to handle them.
    _world.Frame(kStep);
    auto* stage = _world.FindObjectOfType<cubegame::Stage>();
    for (int i = 0; i < count; ++i) {
        // Each layer holds 32 cubes, four to a row. For i = 37: layer 1, inLayer 5, row 1, col 1,
        // which puts the cube at (-1.35, 3.75, 16.8).
        const int layer = i / 32, inLayer = i % 32, row = inLayer / 4, col = inLayer % 4;
        const glm::vec3 at(-4.05f + 2.7f * col, 1.25f + 2.5f * layer, 14.0f + 2.8f * row);
        // The parity of col + row + layer flips with one step in any direction, so adjacent cubes
        // differ in kind; i = 37 gives 3 % 2 = 1, hence index 5.
        PlaceCube(*stage, kPileIndex + (col + row + layer) % 2, at)
            .gameObject()
            .AddComponent<PileCube>();
    }
    // Setup steps are left out of stepsPerFrame(). _frames needs no such offset, because setup
    // calls _world.Frame directly and leaves it at 0.
    _firstStep = _physics->stepCount();
}

// The echo switch is static and outlives this object, so it is turned back on here.
PlozarGame::~PlozarGame() {
    engine::Log::SetEcho(true);
}

void PlozarGame::Frame() {
    _world.Frame(kStep);
    ReadDrawLists();
    ++_frames;
}

// Reads one element, the x translation, of each enabled renderer's world matrix. The sum means
// nothing in itself; it makes the poses a real input of the measured work.
void PlozarGame::ReadDrawLists() {
    const auto& scene = _world.Service<engine::RenderScene>();
    for (const auto& ref : scene.meshes()) {
        if (const engine::MeshRenderer* m = ref.get(); m && m->isActiveAndEnabled())
            _drawn += m->transform().localToWorldMatrix()[3][0];
    }
    for (const auto& ref : scene.sprites()) {
        if (const engine::SpriteRenderer* s = ref.get(); s && s->isActiveAndEnabled())
            _drawn += s->transform().localToWorldMatrix()[3][0];
    }
    benchmark::DoNotOptimize(_drawn);
}

// The phase comes from _frames before Frame() raises it, so the first call is phase 0. Input is
// queued ahead of Frame() so that it is there when that frame runs.
void PlozarGame::FrameWithShots(int cyclePeriod) {
    const int phase = static_cast<int>(_frames % cyclePeriod);
    engine::Input& input = _world.Service<engine::Input>();
    if (phase == 0) {
        auto* stage = _world.FindObjectOfType<cubegame::Stage>();
        cubegame::CubeItem* waiting = nullptr;
        // Pile cubes stay, the first waiting cube is kept, and whatever else is left from the last
        // cycle goes. A merge is recognised by its result, index kShotIndex + 1, and is therefore
        // counted one cycle late.
        _world.ForEachObjectOfType<cubegame::CubeItem>([&](cubegame::CubeItem& c) {
            if (c.IsDestroyed() || InPile(c)) return;
            if (Waiting(c) && !waiting) {
                waiting = &c;
                return;
            }
            if (c.numberIndex == kShotIndex + 1) ++_merges;  // what the last shot made
            _world.Destroy(c.gameObject());
        });
        // The waiting cube gets the twin's number, since two different kinds would not merge.
        // Reload() follows the change of numberIndex.
        if (waiting) {
            waiting->numberIndex = kShotIndex;
            waiting->Reload();
        }
        // Placed after the sweep, which would otherwise destroy the new twin as a leftover.
        PlaceCube(*stage, kShotIndex, {0.0f, 1.25f, kTwinZ});
    }
    if (phase == 1) input.QueuePointerDown(kPointer);
    if (phase == 2) input.QueuePointerUp(kPointer);
    Frame();
}

WorldPlan PlozarGame::Plan() const {
    WorldPlan plan;
    _world.ForEachObjectOfType<engine::BoxCollider>([&](engine::BoxCollider& c) {
        if (c.IsDestroyed() || !c.isActiveAndEnabled()) return;
        const engine::Transform& t = c.transform();
        const auto* body = c.gameObject().GetComponent<engine::RigidBody>();
        // A collider without a rigid body becomes a static box, with its centre offset and
        // rotation already in world space.
        if (!body) {
            StaticPlan s;
            s.centre = t.TransformPoint(c.center());
            s.rotation = t.rotation();
            s.half = c.WorldHalfExtents();
            s.friction = c.friction();
            s.trigger = c.isTrigger();
            plan.statics.push_back(s);
            return;
        }
        // Kinematic bodies go into neither list, so the raw side gets only static boxes and freely
        // moving cubes.
        if (body->isKinematic()) return;
        BodyPlan b;
        b.position = t.position();
        b.rotation = t.rotation();
        b.half = c.WorldHalfExtents();
        b.mass = body->mass();
        b.friction = c.friction();
        b.drag = body->drag();
        b.angularDrag = body->angularDrag();
        b.freezeRotation = body->freezeRotation();
        // The pose leaves scale out, as a Bullet body has none; the size is carried by the half
        // extents and the children's matrices.
        const glm::mat4 pose =
            glm::translate(glm::mat4(1.0f), b.position) * glm::mat4_cast(b.rotation);
        AddDrawnDescendants(t, glm::inverse(pose), b);
        plan.bodies.push_back(std::move(b));
    });
    return plan;
}

int PlozarGame::cubes() const {
    int n = 0;
    _world.ForEachObjectOfType<cubegame::CubeItem>(
        [&](cubegame::CubeItem& c) { n += !c.IsDestroyed(); });
    return n;
}

int PlozarGame::awake() const {
    int n = 0;
    // Counts simulated, movable bodies only, so kinematic ones and those not joined do not add to
    // the figure.
    _world.ForEachObjectOfType<engine::RigidBody>([&](engine::RigidBody& b) {
        n += !b.IsDestroyed() && b.joined() && !b.isKinematic() && !b.IsSleeping();
    });
    return n;
}

int PlozarGame::touchingPairs() const {
    return static_cast<int>(_physics->touchingPairCount());
}

// A missing canvas or panel reads as closed.
bool PlozarGame::endPanelOpen() const {
    const engine::SceneObject* canvas = _world.FindObject("Canvas");
    const engine::SceneObject* panel = canvas ? canvas->Find("EndPanel") : nullptr;
    return panel && panel->activeSelf();
}

// Tests cube centres, not faces. There is no upper limit on y, only the floor at 0.
bool PlozarGame::AllInside(float halfWidth, float nearZ, float farZ) const {
    bool inside = true;
    _world.ForEachObjectOfType<cubegame::CubeItem>([&](cubegame::CubeItem& c) {
        const glm::vec3 p = c.transform().position();
        if (std::fabs(p.x) > halfWidth || p.y < 0.0f || p.z < nearZ || p.z > farZ) inside = false;
    });
    return inside;
}

// Gives 0 before the first frame instead of dividing by zero; 750 steps over 750 frames give 1.
double PlozarGame::stepsPerFrame() const {
    return _frames ? static_cast<double>(_physics->stepCount() - _firstStep) /
                         static_cast<double>(_frames)
                   : 0.0;
}

}  // namespace plozar_bench
