/*
 * Reads the frame's touches and turns a finished swipe into a call to GameManager's Move. Began
 * stores time and place, Ended measures against them, and Canceled drops the swipe in between. The
 * state is tested once, before the loop, so a second swipe ending in the same frame is left for
 * Move itself to accept or refuse.
 */
#include "board/TouchInputManager.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "board/GameManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace board {

void TouchInputManager::Awake() {
    _gm = GameManager::Instance;
}

void TouchInputManager::Update() {
    GameManager* gm = _gm.get();
    const engine::Input* input = world().FindService<engine::Input>();
    if (!gm || !input || gm->State != GameState::Playing || input->touchCount() == 0) return;
    const float now = static_cast<float>(world().time().time);
    for (const engine::Touch& touch : input->touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                _isSwipe = true;
                _fingerStartTime = now;
                _fingerStartPos = touch.position;
                break;
            case engine::TouchPhase::Canceled:
                _isSwipe = false;
                break;
            case engine::TouchPhase::Ended: {
                const float elapsed = now - _fingerStartTime;
                const glm::vec2 d = touch.position - _fingerStartPos;
                // Both limits are strict: a drag of exactly minSwipeDist is ignored.
                if (!_isSwipe || !(elapsed < maxSwipeTime) || !(glm::length(d) > minSwipeDist))
                    break;
                MoveDirection direction;
                // A drag of (-80, 30) has the larger x part and goes Left; positive y counts as
                // Up.
                if (std::abs(d.x) > std::abs(d.y)) {
                    direction = d.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
                } else {
                    direction = d.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
                }
                gm->Move(direction);
                break;
            }
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

}  // namespace board
