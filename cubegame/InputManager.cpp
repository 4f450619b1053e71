#include "cubegame/InputManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "cubegame/CubeItem.h"
#include "cubegame/InitItems.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "platform/GameToSystem.h"
#include "services/sound/SoundManager.h"

namespace cubegame {

void InputManager::Update() {
    UIManager* ui = UIManager::instance.get();
    if (ui && ui->isVisiblePanel) return;
    const engine::Input* input = world().FindService<engine::Input>();
    if (!input) return;

    if (input->GetMouseButtonDown(0)) {
        if (!_cubeItem) {
            const engine::SceneObject* launch = world().FindObject("ItemPos");
            const float launchZ = launch ? launch->transform().position().z : 0.0f;
            CubeItem* taken = nullptr;
            world().ForEachObjectOfType<CubeItem>([&](CubeItem& cube) {
                if (!taken && std::fabs(cube.transform().position().z - launchZ) < 1.0f)
                    taken = &cube;
            });
            _cubeItem = engine::Ref<CubeItem>(taken);
        }
        touchFirst = input->mousePosition();
    }
    if (input->GetMouseButtonUp(0)) {
        CubeItem* cube = _cubeItem.get();
        // A taken cube that a merge removed this frame is gone already: its merge queued the next.
        if (!cube || cube->IsDestroyed()) return;
        if (isIgnoreMouseUp) {
            isIgnoreMouseUp = false;
            return;
        }
        Shoot(*cube);
    }
    if (input->GetMouseButton(0) && _cubeItem) {
        touchSecond = input->mousePosition();
        const float dx = touchSecond.x - touchFirst.x;
        int direction = 0;
        if (dx > kDragThreshold) {
            if (!isLimitRight) {
                isLimitLeft = false;
                direction = -1;
            }
        } else if (dx < -kDragThreshold && !isLimitLeft) {
            isLimitRight = false;
            direction = 1;
        }
        _cubeItem->Move(direction, _moveSpeed);
        touchFirst = touchSecond;
    }
}

void InputManager::Shoot(CubeItem& cube) {
    if (auto* trail = cube.trailRenderer.get()) trail->SetEnabled(true);
    if (auto* aim = cube.aimSprite.get()) aim->SetActive(false);
    if (auto* body = cube.rigidbody()) {
        // The force acts at the world point given by the force marker's offset inside the cube.
        const engine::SceneObject* forcePos = cube.gameObject().Find("ForcePos");
        const glm::vec3 at = forcePos ? forcePos->transform().localPosition() : glm::vec3(0.0f);
        body->AddForceAtPosition(glm::vec3(0.0f, 0.0f, kShotForce), at);
    }
    cube.isShoot = true;
    QueueNextCube();
    _cubeItem.reset();
    if (auto* sound = services::SoundManager::instance.get()) sound->Play("BoxShot1", 1.0f);
    if (UIManager* ui = UIManager::instance.get()) ui->TipTextVisible(false);
    platform::GameToSystem::Vibrator(1);
}

void InputManager::QueueNextCube() {
    auto& tweens = world().Service<engine::Tweens>();
    engine::Ref<InputManager> self(*this);
    const Stage* stage = world().FindObjectOfType<Stage>();
    const int dealsAtShot = stage ? stage->deals() : 0;
    tweens.CreateSequence()
        .AppendInterval(kNextCubeDelay)
        .SetTarget(gameObject())
        .OnComplete([self, dealsAtShot] {
            if (self) self->NextCube(dealsAtShot);
        });
}

void InputManager::NextCube(int dealsAtShot) {
    if (InitItems* arrangement = world().FindObjectOfType<InitItems>();
        arrangement && arrangement->isShowing)
        return;
    if (Stage* stage = world().FindObjectOfType<Stage>()) {
        // A new game or a continue since the shot has put, or will put, its own cube on the line;
        // a second one would wait beside it (a new game dealt in this very frame has not begun its
        // entrance yet, so the check above cannot see it).
        if (stage->deals() != dealsAtShot) return;
        engine::SceneObject& cube = stage->InstantiateCube();
        if (engine::SceneObject* aim = cube.Find("AimSprite")) aim->SetActive(true);
    }
    isLimitLeft = false;
    isLimitRight = false;
}

void InputManager::Describe(nlohmann::ordered_json& state) const {
    state["aiming"] = static_cast<bool>(_cubeItem);
    state["isIgnoreMouseUp"] = isIgnoreMouseUp;
}

}  // namespace cubegame
