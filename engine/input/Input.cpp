#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

Input& Input::Install(World& world) {
    Input& input = world.EmplaceService<Input>();
    world.AddSystem(FramePhase::Input, input);
    return input;
}

static bool ValidButton(int button) {
    return button >= 0 && button < Input::kButtons;
}
static std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

void Input::QueuePointerDown(glm::vec2 position, int button) {
    _queue.push_back({EventKind::Down, button, position, Key::None, 0.0f});
}
void Input::QueuePointerMove(glm::vec2 position) {
    _queue.push_back({EventKind::Move, 0, position, Key::None, 0.0f});
}
void Input::QueuePointerUp(glm::vec2 position, int button) {
    _queue.push_back({EventKind::Up, button, position, Key::None, 0.0f});
}
void Input::QueueKey(Key key, bool down) {
    _queue.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, 0, {}, key, 0.0f});
}
void Input::QueueScroll(float delta) {
    _queue.push_back({EventKind::Scroll, 0, {}, Key::None, delta});
}

void Input::Run(World&, FramePhase phase) {
    if (phase == FramePhase::Input) BeginFrame();
}

void Input::BeginFrame() {
    _down.fill(false);
    _up.fill(false);
    _keyDown.fill(false);
    _keyUp.fill(false);
    _scroll = 0.0f;
    _applying.swap(_queue);
    for (const Event& e : _applying) {
        switch (e.kind) {
            case EventKind::Down:
                _mousePosition = e.position;
                if (ValidButton(e.button) && !_held[e.button]) {
                    _held[e.button] = true;
                    _down[e.button] = true;
                }
                break;
            case EventKind::Move:
                _mousePosition = e.position;
                break;
            case EventKind::Up:
                _mousePosition = e.position;
                if (ValidButton(e.button) && _held[e.button]) {
                    _held[e.button] = false;
                    _up[e.button] = true;
                }
                break;
            case EventKind::KeyDown:
                if (e.key != Key::None && !_keyHeld[KeyIndex(e.key)]) {
                    _keyHeld[KeyIndex(e.key)] = true;
                    _keyDown[KeyIndex(e.key)] = true;
                }
                break;
            case EventKind::KeyUp:
                if (e.key != Key::None && _keyHeld[KeyIndex(e.key)]) {
                    _keyHeld[KeyIndex(e.key)] = false;
                    _keyUp[KeyIndex(e.key)] = true;
                }
                break;
            case EventKind::Scroll:
                _scroll += e.scroll;
                break;
        }
    }
    _applying.clear();
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _down[button];
}
bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && _held[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && _up[button];
}
bool Input::GetKeyDown(Key key) const {
    return _keyDown[KeyIndex(key)];
}
bool Input::GetKey(Key key) const {
    return _keyHeld[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) const {
    return _keyUp[KeyIndex(key)];
}

}  // namespace engine
