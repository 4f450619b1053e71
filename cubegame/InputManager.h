#pragma once
// InputManager: turns the pointer into play. Pressing takes the cube waiting at the launch line,
// dragging slides it sideways at a fixed speed (the pointer gives only the direction), releasing
// shoots it into the box, and half a second later the next cube waits on the line.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace cubegame {

class CubeItem;

class InputManager : public engine::Component {
public:
    static constexpr float kShotForce = 4500.0f;
    static constexpr float kNextCubeDelay = 0.5f;
    static constexpr float kDragThreshold = 2.0f;  // pixels of pointer travel per frame

    explicit InputManager(float moveSpeed) : _moveSpeed(moveSpeed) {}

    bool isIgnoreMouseUp = false;
    glm::vec2 touchFirst{0.0f};
    glm::vec2 touchSecond{0.0f};
    bool _start = true;
    bool isLimitLeft = false;
    bool isLimitRight = false;

    CubeItem* aimedCube() const { return _cubeItem.get(); }
    // Puts a new cube on the line kNextCubeDelay from now, as after a shot. Also called when a
    // merge takes the waiting cube before it was shot: a game in play always gets one again.
    void QueueNextCube();

    void Update() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void Shoot(CubeItem& cube);
    // `dealsAtShot`: the stage's deal count when the shot went.
    void NextCube(int dealsAtShot);

    float _moveSpeed;
    engine::Ref<CubeItem> _cubeItem;
};

}  // namespace cubegame
