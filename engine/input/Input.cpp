/*
 * Turns raw events from the backends into a per-frame picture of mouse, keys, wheel and touches
 * that components poll. The Queue methods only append to _queue; once per frame BeginFrame clears
 * the previous frame's news with StartFrameState, then applies events in order until MustWait
 * holds one back. The held arrays last across frames, while the down and up arrays are true for a
 * single frame. Mouse and touch feed each other: ApplyMouse can create a touch, and ApplyTouch can
 * press the primary button through PointerTransition.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

Input& Input::Install(World& world) {
    // Returning early also keeps the service from being registered twice, which would start two
    // input frames per frame.
    if (Input* existing = world.FindService<Input>()) return *existing;
    Input& input = world.EmplaceService<Input>();
    world.AddSystem(FramePhase::Input, input);
    return input;
}

// Guards the arrays of kButtons entries: 0 to 2 pass, while -1 or 3 reads as not pressed and is
// ignored when applied.
static bool ValidButton(int button) {
    return button >= 0 && button < Input::kButtons;
}
static std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

Input::Input() {
    // Room for every finger a phone reports, so that touches never allocate in a frame.
    _touches.reserve(16);
    _touchTransitioned.reserve(16);
    _queue.reserve(64);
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
// The finger id travels in the event's button field, which MustWait and ApplyTouch read back.
void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    EventKind kind = EventKind::TouchMoved;
    switch (phase) {
        case TouchPhase::Began:
            kind = EventKind::TouchBegan;
            break;
        case TouchPhase::Moved:
            kind = EventKind::TouchMoved;
            break;
        case TouchPhase::Stationary:
            return;  // a frame without news says that by itself
        case TouchPhase::Ended:
            kind = EventKind::TouchEnded;
            break;
        case TouchPhase::Canceled:
            kind = EventKind::TouchCanceled;
            break;
    }
    _queue.push_back({kind, fingerId, position, Key::None, 0.0f});
}

void Input::Run(World&, FramePhase phase) {
    if (phase == FramePhase::Input) BeginFrame();
}

// Stops at the first event that must wait and erases only those before it. With Down, Up and Move
// queued, the first call applies Down, the second Up and the third Move, because a pointer
// transition holds back moves too; the position thus stays where the press happened for that
// frame.
void Input::BeginFrame() {
    StartFrameState();
    std::size_t applied = 0;
    while (applied < _queue.size() && !MustWait(_queue[applied])) {
        Apply(_queue[applied]);
        ++applied;
    }
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Has to run before any event is looked at, since MustWait reads the flags cleared here. _held and
// _keyHeld are left alone: a button stays held until its release is applied.
void Input::StartFrameState() {
    _down.fill(false);
    _up.fill(false);
    _keyDown.fill(false);
    _keyUp.fill(false);
    _scroll = 0.0f;
    _pointerTransitioned = false;
    _pointerTaken = false;
    // Taken before new events are applied, so mouseDelta is zero in a frame without movement.
    _previousMousePosition = _mousePosition;
    // Touches that ended last frame are gone; the rest stand still until an event says otherwise.
    std::size_t kept = 0;
    // Compacts the list in place and keeps its order: of three touches with the middle one ended,
    // the third moves to index 1 and kept ends at 2.
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        const TouchPhase phase = _touches[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) continue;
        _touches[kept] = _touches[i];
        _touches[kept].phase = TouchPhase::Stationary;
        _touches[kept].deltaPosition = glm::vec2(0.0f);
        ++kept;
    }
    _touches.resize(kept);
    // Runs parallel to _touches, so both must always have the same length.
    _touchTransitioned.assign(kept, 0);
}

// A new finger drives the pointer only if no other finger does and the primary button is not
// already held, for instance by the mouse. Later events count only for the finger that was chosen.
bool Input::TouchEventDrivesPointer(const Event& e) const {
    if (e.kind == EventKind::TouchBegan) return _primaryFinger < 0 && !_held[0];
    return e.button == _primaryFinger;
}

bool Input::MustWait(const Event& e) const {
    switch (e.kind) {
        case EventKind::Down:
        case EventKind::Move:
        case EventKind::Up:
            return _pointerTransitioned;
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            // Apply ignores these keys, so they must not hold up the queue, and Count or above
            // would index past the arrays.
            if (e.key == Key::None || e.key >= Key::Count) return false;
            return _keyDown[KeyIndex(e.key)] || _keyUp[KeyIndex(e.key)];
        case EventKind::Scroll:
            return false;
        case EventKind::TouchBegan:
        case EventKind::TouchMoved:
        case EventKind::TouchEnded:
        case EventKind::TouchCanceled: {
            // An ended touch stays listed until the next frame, so a finger that lifts and lands
            // again with the same id is found here and its new touch waits.
            const int index = FindTouch(e.button);
            if (index >= 0 && _touchTransitioned[static_cast<std::size_t>(index)]) return true;
            // Only the driving finger shares the pointer's limit; a second finger can begin in the
            // same frame as the first.
            return TouchEventDrivesPointer(e) && _pointerTransitioned;
        }
    }
    return false;
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Down:
        case EventKind::Move:
        case EventKind::Up:
            ApplyMouse(e);
            break;
        case EventKind::KeyDown:
            // A repeated press of a held key changes nothing, so keyboard auto-repeat does not
            // read as new presses.
            if (e.key != Key::None && e.key < Key::Count && !_keyHeld[KeyIndex(e.key)]) {
                _keyHeld[KeyIndex(e.key)] = true;
                _keyDown[KeyIndex(e.key)] = true;
            }
            break;
        case EventKind::KeyUp:
            if (e.key != Key::None && e.key < Key::Count && _keyHeld[KeyIndex(e.key)]) {
                _keyHeld[KeyIndex(e.key)] = false;
                _keyUp[KeyIndex(e.key)] = true;
            }
            break;
        case EventKind::Scroll:
            // Several wheel events in one frame add up: 1 and 1 read as 2.
            _scroll += e.scroll;
            break;
        default:
            ApplyTouch(e);
            break;
    }
}

// The position is taken over even when the button is invalid or already in the wanted state. Only
// a real change sets the down or up flag and makes later pointer events wait.
void Input::PointerTransition(int button, bool down, glm::vec2 position) {
    _mousePosition = position;
    if (!ValidButton(button) || _held[button] == down) return;
    _held[button] = down;
    (down ? _down : _up)[button] = true;
    _pointerTransitioned = true;
}

void Input::ApplyMouse(const Event& e) {
    const int mouseTouch = mouseAsTouch ? FindTouch(kMouseFingerId) : -1;
    switch (e.kind) {
        case EventKind::Down:
            // Runs before PointerTransition, which sets _held[0]; the other way round, this test
            // would never see a fresh press. The release below has the same order.
            if (e.button == 0 && mouseAsTouch && !_held[0] && mouseTouch < 0) {
                BeginTouch(kMouseFingerId, e.position);
            }
            PointerTransition(e.button, true, e.position);
            break;
        case EventKind::Move:
            _mousePosition = e.position;
            // The mouse counts as a finger only while pressed; moving it without the button just
            // changes the position.
            if (mouseTouch >= 0 && _held[0]) MoveTouch(mouseTouch, e.position);
            break;
        case EventKind::Up:
            if (e.button == 0 && mouseTouch >= 0 && _held[0]) {
                EndTouch(mouseTouch, e.position, TouchPhase::Ended);
            }
            PointerTransition(e.button, false, e.position);
            break;
        default:
            break;
    }
}

void Input::ApplyTouch(const Event& e) {
    const int index = FindTouch(e.button);
    switch (e.kind) {
        case EventKind::TouchBegan:
            if (index >= 0) return;  // a finger cannot begin twice
            // Decided before _primaryFinger and _held change, as both go into the answer.
            if (TouchEventDrivesPointer(e)) {
                _primaryFinger = e.button;
                PointerTransition(0, true, e.position);
            }
            BeginTouch(e.button, e.position);
            break;
        case EventKind::TouchMoved:
            // A finger that is not listed never began here, so its moves and its end are dropped.
            if (index < 0) return;
            MoveTouch(index, e.position);
            if (e.button == _primaryFinger) _mousePosition = e.position;
            break;
        case EventKind::TouchEnded:
        case EventKind::TouchCanceled:
            if (index < 0) return;
            EndTouch(index, e.position,
                     e.kind == EventKind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled);
            if (e.button == _primaryFinger) {
                // A finger still on the screen does not take over the pointer; the next one to
                // begin can.
                _primaryFinger = -1;
                PointerTransition(0, false, e.position);
            }
            break;
        default:
            break;
    }
}

int Input::FindTouch(int fingerId) const {
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        if (_touches[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

void Input::BeginTouch(int fingerId, glm::vec2 position) {
    _touches.push_back({fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
    _touchTransitioned.push_back(1);
}

// Adds up the movement within a frame: moves from 10 to 13 and on to 18 give a delta of 8. A touch
// that began this frame keeps its Began phase.
void Input::MoveTouch(int index, glm::vec2 position) {
    Touch& t = _touches[static_cast<std::size_t>(index)];
    t.deltaPosition += position - t.position;
    t.position = position;
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
}

void Input::EndTouch(int index, glm::vec2 position, TouchPhase phase) {
    // Counts the last stretch of movement first; it may set the phase to Moved, so the final phase
    // is written afterwards. The touch stays listed for this frame so that its end can be read.
    MoveTouch(index, position);
    Touch& t = _touches[static_cast<std::size_t>(index)];
    t.phase = phase;
    _touchTransitioned[static_cast<std::size_t>(index)] = 1;
}

// A taken pointer only hides the buttons from the readers; _held goes on being tracked, so the
// state is right again in the next frame.
bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && !_pointerTaken && _down[button];
}
bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && !_pointerTaken && _held[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && !_pointerTaken && _up[button];
}
const std::vector<Touch>& Input::touches() const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<Touch> kNone;
    return _pointerTaken ? kNone : _touches;
}
// Keys, unlike buttons and touches, still read as usual while the pointer is taken.
bool Input::GetKeyDown(Key key) const {
    return key < Key::Count && _keyDown[KeyIndex(key)];
}
bool Input::GetKey(Key key) const {
    return key < Key::Count && _keyHeld[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) const {
    return key < Key::Count && _keyUp[KeyIndex(key)];
}
bool Input::anyKeyDown() const {
    for (bool d : _keyDown) {
        if (d) return true;
    }
    return false;
}
float Input::screenAspect() const {
    // Avoids a division by zero; the default 540 by 960 gives 0.5625.
    if (_screenSize.x <= 0 || _screenSize.y <= 0) return 1.0f;
    return static_cast<float>(_screenSize.x) / static_cast<float>(_screenSize.y);
}

}  // namespace engine
