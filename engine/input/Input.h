#pragma once
// Input: what the player did this frame, as the game polls it. Backends (the SDL window, the script
// driver of headless runs) queue raw events at any time; the Input phase of the frame applies them,
// so that "down this frame" and "up this frame" mean the same thing for every component of a frame.
// Positions are pixels with the origin at the bottom-left of the window.
//
// A frame takes each pointer, finger and key through at most one transition: an event that would
// be a second one (a release right after a press, a press right after a release) waits for the
// next frame, and so does everything queued after it, so the order of events is kept. A press and
// a release queued together therefore read as "down" in one frame and "up" in the next, which is
// what a click, a touch that begins and ends, and a held key all need.
//
// The mouse's primary button also appears as the first touch (finger 0) so that touch-only input
// code can be played with a mouse; a real touch screen's first finger drives the primary button.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class World;

class Input : public FrameSystem {
public:
    static constexpr int kButtons = 3;  // primary, secondary, middle
    static constexpr int kMouseFingerId = 0;

    // Installs an Input service into the world and registers it for the Input phase; a world that
    // has one already gets that one back.
    static Input& Install(World& world);

    Input();

    // ---- queued by backends, applied at the next Input phase
    void QueuePointerDown(glm::vec2 position, int button = 0);
    void QueuePointerMove(glm::vec2 position);
    void QueuePointerUp(glm::vec2 position, int button = 0);
    void QueueKey(Key key, bool down);
    void QueueScroll(float delta);
    // A real touch screen's finger (phase Began, Moved, Ended or Canceled).
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
    bool HasQueuedEvents() const { return !_queue.empty(); }

    // Whether the mouse's primary button is reported as a touch too. Real fingers never take the
    // mouse's id (the desktop backend numbers them from 1), so a mouse and a touch screen can be
    // used side by side.
    bool mouseAsTouch = true;

    // ---- read by components
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return _mousePosition; }
    // How far the pointer moved since the previous frame.
    glm::vec2 mouseDelta() const { return _mousePosition - _previousMousePosition; }
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetKeyUp(Key key) const;
    bool anyKeyDown() const;
    // Notches of the wheel this frame (positive: turned away from the player).
    float mouseScrollDelta() const { return _scroll; }
    // The wheel as an axis, as camera controls read it: a notch reads kWheelAxisPerNotch.
    static constexpr float kWheelAxisPerNotch = 0.1f;
    float scrollWheelAxis() const { return _scroll * kWheelAxisPerNotch; }
    glm::ivec2 screenSize() const { return _screenSize; }
    // Width over height of the screen (1 for a degenerate size).
    float screenAspect() const;

    int touchCount() const { return static_cast<int>(touches().size()); }
    // Touches in the order they began; the index is valid for this frame only.
    const Touch& GetTouch(int index) const { return touches()[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& touches() const;

    // Something drawn over the whole game (a full-screen advertisement, as the phone's own screen
    // would be) took this frame's pointer after the UI had it: until the next frame the buttons
    // read as neither down, held nor up and there are no touches, so the game does not play under
    // it. The pointer's position still reads as usual.
    void TakePointer() { _pointerTaken = true; }
    bool pointerTaken() const { return _pointerTaken; }

    void Run(World& world, FramePhase phase) override;
    // Applies queued events now (the Input phase calls this).
    void BeginFrame();

private:
    enum class EventKind : std::uint8_t {
        Down,
        Move,
        Up,
        KeyDown,
        KeyUp,
        Scroll,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled
    };
    struct Event {
        EventKind kind;
        int button;  // mouse button, or finger id for touch events
        glm::vec2 position;
        Key key;
        float scroll;
    };

    bool MustWait(const Event& e) const;
    bool TouchEventDrivesPointer(const Event& e) const;
    void Apply(const Event& e);
    void ApplyMouse(const Event& e);
    void ApplyTouch(const Event& e);
    void PointerTransition(int button, bool down, glm::vec2 position);
    int FindTouch(int fingerId) const;
    void BeginTouch(int fingerId, glm::vec2 position);
    void MoveTouch(int index, glm::vec2 position);
    void EndTouch(int index, glm::vec2 position, TouchPhase phase);
    void StartFrameState();

    std::vector<Event> _queue;
    std::array<bool, kButtons> _held{};
    std::array<bool, kButtons> _down{};
    std::array<bool, kButtons> _up{};
    std::array<bool, kKeyCount> _keyHeld{};
    std::array<bool, kKeyCount> _keyDown{};
    std::array<bool, kKeyCount> _keyUp{};
    std::vector<Touch> _touches;
    // Per touch: it went through a transition (began or ended) this frame.
    std::vector<std::uint8_t> _touchTransitioned;
    bool _pointerTransitioned = false;
    bool _pointerTaken = false;
    int _primaryFinger = -1;  // the real finger that drives the primary button, or -1
    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _previousMousePosition{0.0f};
    glm::ivec2 _screenSize{540, 960};
    float _scroll = 0.0f;
};

}  // namespace engine
