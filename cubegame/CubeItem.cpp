#include "cubegame/CubeItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

namespace cubegame {

CubeItem::CubeItem(std::vector<engine::Ref<engine::SpriteRenderer>> numberFaces)
    : _numSpriteRenderers(std::move(numberFaces)),
      _timeDic{{4, 0.6f}, {5, 0.65f}, {6, 0.7f}, {7, 0.75f}, {8, 0.8f}} {}

float CubeItem::FlightTime(int key) const {
    auto it = _timeDic.find(key);
    return it == _timeDic.end() ? 0.6f : it->second;
}

void CubeItem::SetCubeType(CubeType type) {
    _cubeType = type;
    if (type != CubeType::SHOOT) return;
    if (auto* aim = aimSprite.get()) {
        aim->SetActive(true);
    } else if (auto* found = gameObject().Find("AimSprite")) {
        // Set before the cube first ran: the marker is looked up here already.
        found->SetActive(true);
    }
    isShoot = true;
}

int CubeItem::SpawnIndexLimit(int largestIndex) {
    const int a = largestIndex;
    const int m = a < 4 ? a : (a <= 8 ? a - 2 : 7);
    return m <= 1 ? 0 : m;
}

void CubeItem::Start() {
    aimSprite = engine::Ref<engine::SceneObject>(gameObject().Find("AimSprite"));
    _rigidbody = engine::Ref<engine::RigidBody>(gameObject().GetComponent<engine::RigidBody>());
    trailRenderer =
        engine::Ref<engine::TrailRenderer>(gameObject().GetComponent<engine::TrailRenderer>());
    if (auto* trail = trailRenderer.get()) trail->SetEnabled(false);

    if (isInitCube) {
        if (Stage* stage = world().FindObjectOfType<Stage>()) stage->AddCubeToList(gameObject());
    } else {
        // Only a fresh cube needs the largest index on the board: a restored or merged one, given
        // its index, skips the search, so a board of N saved cubes starts in time linear in N.
        int largest = 0;
        world().ForEachObjectOfType<CubeItem>(
            [&](CubeItem& cube) { largest = std::max(largest, cube.numberIndex); });
        numberIndex = engine::Random::Range(0, SpawnIndexLimit(largest));
        // Pop-in: from nothing, overshoot, settle at the resting scale of 2.5.
        transform().SetLocalScale(glm::vec3(0.0f));
        auto& tweens = world().Service<engine::Tweens>();
        tweens.CreateSequence()
            .Append(tweens.Scale(gameObject(), 2.7f, 0.2f))
            .Append(tweens.Scale(gameObject(), 2.2f, 0.1f))
            .Append(tweens.Scale(gameObject(), 2.5f, 0.1f));
    }
    Reload();
    _randomIndex = engine::Random::Range(0, 100000);
}

void CubeItem::Update() {
    // Shots travel toward +z; nothing comes back toward the launch line faster than 1 unit/s.
    engine::RigidBody* body = _rigidbody.get();
    if (!body) return;
    const glm::vec3 v = body->velocity();
    if (v.z < -1.0f) body->SetVelocity({v.x, v.y, -1.0f});
}

void CubeItem::Reload() {
    if (UIManager* ui = UIManager::instance.get()) _cubeAttribute = ui->GetAttribute(numberIndex);
    // Dressed, the cube may be drawn: a template leaves an undressed cube's renderers off.
    for (const auto& face : _numSpriteRenderers) {
        if (auto* f = face.get()) {
            f->sprite = _cubeAttribute.sprite;
            f->SetEnabled(true);
        }
    }
    if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) {
        mesh->color = _cubeAttribute.color;
        mesh->SetEnabled(true);
    }
    gameObject().SetName(_cubeAttribute.name);
}

void CubeItem::Move(int direction, float moveSpeed) {
    if ((direction == 1 && isCollisionLeft) || (direction == -1 && isCollisionRight)) return;
    isCollisionLeft = false;
    isCollisionRight = false;
    if (direction == 0) return;
    const float step = -1.0f * static_cast<float>(direction) * moveSpeed * world().time().deltaTime;
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.rotation() * glm::vec3(step, 0.0f, 0.0f));
}

void CubeItem::KillTweens() {
    auto& tweens = world().Service<engine::Tweens>();
    tweens.Kill("cube" + std::to_string(_randomIndex));
    tweens.Kill("cubeRotate" + std::to_string(_randomIndex));
    if (auto* body = _rigidbody.get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetFreezeRotation(true);
    }
}

void CubeItem::Describe(nlohmann::ordered_json& state) const {
    state["numberIndex"] = numberIndex;
    state["number"] = _cubeAttribute.number;
    state["cubeType"] = _cubeType == CubeType::SHOOT ? "SHOOT" : "NONE";
    state["isShoot"] = isShoot;
    state["isInitCube"] = isInitCube;
}

}  // namespace cubegame
