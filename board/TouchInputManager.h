#pragma once
// TouchInputManager: turns a quick swipe into one board move. A touch that begins records where
// and when; the touch that ends, if nothing cancelled it, was fast enough and went far enough, is
// a swipe along its longer axis (a tie counts as vertical). Nothing is read while the board is not
// Playing. Start time and place are shared by all fingers: the last touch that began sets them.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace board {

class GameManager;

class TouchInputManager : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    float _fingerStartTime = 0.0f;
    glm::vec2 _fingerStartPos{0.0f};
    bool _isSwipe = false;

public:
    float minSwipeDist = 50.0f;  // pixels; a swipe must be longer
    float maxSwipeTime = 1.5f;   // seconds; a swipe must be shorter

private:
    engine::Ref<GameManager> _gm;
};

}  // namespace board
