// The contact handler of a cube: what touching a wall, a cube of another kind or a twin does.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "cubegame/BezierUtils.h"
#include "cubegame/CubeItem.h"
#include "cubegame/EndLine.h"
#include "cubegame/InputManager.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "cubegame/panels/RewardPanel.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

namespace cubegame {
namespace {

// Distances from the launch marker beyond which a bounce keeps only a tenth of the speed.
constexpr float kDeepDistance = 21.0f;
// A twin closer than this is flown onto; a farther one gets a kick instead.
constexpr float kTwinReach = 6.5f;
constexpr int kFlightHops = 10;

// The cube waiting on the launch line: its aim marker shows.
bool IsWaiting(const CubeItem& cube) {
    const engine::SceneObject* aim = cube.gameObject().Find("AimSprite");
    return aim && aim->activeSelf();
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0.0f ? v / len : glm::vec3(0.0f);
}

}  // namespace

void CubeItem::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.gameObject.get();
    if (!other) return;
    const std::string& name = other->name();
    if (name == "Wall") {
        if (auto* body = _rigidbody.get()) body->SetVelocity(glm::vec3(0.0f));
        isShoot = false;
    }
    if (name == "LeftWall") isCollisionLeft = true;
    if (name == "RightWall") isCollisionRight = true;

    CubeItem* o = other->GetComponent<CubeItem>();
    if (!o) return;
    _cubeType = CubeType::NONE;
    o->_cubeType = CubeType::NONE;
    if (isShoot) {
        if (auto* trail = trailRenderer.get()) trail->SetEnabled(false);
    }
    Stage* stage = world().FindObjectOfType<Stage>();
    if (!stage || stage->isCollision || _cubeAttribute.name != o->_cubeAttribute.name) {
        Bounce(*o);
    } else {
        Merge(*o, *stage);
    }
}

void CubeItem::Bounce(CubeItem& o) {
    if (isDown) {
        o.KillTweens();
        KillTweens();
        isDown = false;
    }
    engine::RigidBody* body = _rigidbody.get();
    if (!body) return;
    const engine::SceneObject* launch = world().FindObject("ItemPos");
    const float d =
        launch ? glm::distance(transform().position(), launch->transform().position()) : 0.0f;
    body->SetVelocity(body->velocity() * (d > kDeepDistance ? 0.1f : 0.7f));
    body->SetFreezeRotation(false);
}

void CubeItem::Merge(CubeItem& o, Stage& stage) {
    engine::World& w = world();
    auto& tweens = w.Service<engine::Tweens>();
    // A cube waiting on the launch line can merge before it is shot (slid into a cube that came
    // back behind the end line, or touching a second waiting cube); merged away, it would leave no
    // cube on the line and no next cube due.
    const bool tookTheWaitingCube = IsWaiting(*this) || IsWaiting(o);
    if (auto* body = _rigidbody.get()) body->SetFreezeRotation(false);
    if (isDown) {
        o.KillTweens();
        KillTweens();
        isDown = false;
    }
    stage.SetMergeIndex(stage.mergeIndex() + 1);
    stage.isCollision = true;
    stage.RemoveCubeToList(o.gameObject());
    stage.RemoveCubeToList(gameObject());
    if (tookTheWaitingCube) {
        // As after a shot: the line gets its next cube half a second from now.
        if (auto* input = w.FindObjectOfType<InputManager>()) input->QueueNextCube();
    }

    const glm::vec3 pc = transform().position();
    const glm::vec3 po = o.transform().position();
    const glm::vec3 towardOther = NormalizedOrZero(po - pc);
    const float gap = glm::length(po - pc);
    const glm::vec3 mid = pc + towardOther * (gap * 0.5f);

    engine::SceneObject& created = stage.InstantiateCube();
    created.transform().SetPosition(mid);
    CubeItem* n = created.GetComponent<CubeItem>();
    if (auto* body = created.GetComponent<engine::RigidBody>()) body->SetFreezeRotation(false);
    stage.Recovery(0.01f);
    if (!n) return;
    n->isInitCube = true;
    n->numberIndex = numberIndex + 1;
    n->Reload();

    if (engine::SceneObject* canvas = w.FindObject("Canvas")) {
        if (engine::SceneObject* panel = canvas->Find("RewardPanel")) {
            if (auto* reward = panel->GetComponent<RewardPanel>())
                reward->Reload(n->_cubeAttribute);
        }
    }

    engine::Sequence s1 = tweens.CreateSequence();
    const float t = FlightTime(engine::Random::Range(4, 7));

    // The nearest twin on the board: later entries win ties.
    engine::SceneObject* twin = nullptr;
    float twinDistance = 0.0f;
    const glm::vec3 np = created.transform().position();
    for (const auto& entry : stage.GetCubeList()) {
        engine::SceneObject* candidate = entry.get();
        if (!candidate || candidate->IsDestroyed() || candidate->name() != created.name()) continue;
        const engine::SceneObject* aim = candidate->Find("AimSprite");
        if (aim && aim->activeSelf()) continue;
        const glm::vec3 cp = candidate->transform().position();
        if (cp == np) continue;
        const float dist = glm::distance(cp, np);
        if (!twin || dist <= twinDistance) {
            twin = candidate;
            twinDistance = dist;
        }
    }

    if (twin && twinDistance < kTwinReach) {
        const glm::vec3 control = towardOther * (gap * 0.5f) + glm::vec3(0.0f, 10.0f, 0.0f);
        const glm::vec3 end = twin->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
        engine::Sequence s2 = tweens.CreateSequence();
        for (const glm::vec3& point : BezierUtils::GetBeizerList(np, control, end, kFlightHops))
            s2.Append(tweens.Move(created, point, 2.0f * t / kFlightHops));
    } else if (auto* body = created.GetComponent<engine::RigidBody>()) {
        // Both depths in the stage's frame: a cube of an opening arrangement is a child of the
        // arrangement object far back in the box, so its own local z says nothing about the line.
        const engine::Transform& frame = stage.transform();
        const float zc = frame.InverseTransformPoint(pc).z;
        const float ze =
            EndLine::instance
                ? frame.InverseTransformPoint(EndLine::instance->transform().position()).z
                : 0.0f;
        body->AddForce({0.0f, std::min(1000.0f, (zc - ze) * 120.0f), 200.0f});
    }
    isShoot = false;
    stage.InstantiateScore(mid + glm::vec3(0.0f, 3.0f, -1.5f), n->_cubeAttribute.sprite,
                           n->_cubeAttribute.color);
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(0.0f, 1.0f);
    engine::Sequence s3 = tweens.CreateSequence();
    s3.Append(tweens.Rotate(created, {180.0f * r1, 180.0f, 180.0f * r2}, 2.0f * t));
    if (UIManager* ui = UIManager::instance.get()) ui->UpdateScoreText(n->_cubeAttribute.number);
    stage.InstantiateMergeEffect(created.transform().position(), n->_cubeAttribute.color);
    s1.SetId("cube" + std::to_string(_randomIndex));
    s3.SetId("cubeRotate" + std::to_string(_randomIndex));
}

}  // namespace cubegame
