#pragma once
// Input: what the player did this frame, as the game polls it. Backends (the SDL window, the script
// driver of headless runs) queue raw events at any time; the Input phase of the frame applies them,
// so that "down this frame" and "up this frame" mean the same thing for every component of a frame.
// Positions are pixels with the origin at the bottom-left of the window.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/input/Key.h"

namespace engine {

class World;

class Input : public FrameSystem {
public:
    static constexpr int kButtons = 3;  // primary, secondary, middle

    // Installs an Input service into the world and registers it for the Input phase.
    static Input& Install(World& world);

    // ---- queued by backends, applied at the next Input phase
    void QueuePointerDown(glm::vec2 position, int button = 0);
    void QueuePointerMove(glm::vec2 position);
    void QueuePointerUp(glm::vec2 position, int button = 0);
    void QueueKey(Key key, bool down);
    void QueueScroll(float delta);
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }

    // ---- read by components
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return _mousePosition; }
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetKeyUp(Key key) const;
    float mouseScrollDelta() const { return _scroll; }
    glm::ivec2 screenSize() const { return _screenSize; }

    void Run(World& world, FramePhase phase) override;
    // Applies queued events now (the Input phase calls this).
    void BeginFrame();

private:
    enum class EventKind : std::uint8_t { Down, Move, Up, KeyDown, KeyUp, Scroll };
    struct Event {
        EventKind kind;
        int button;
        glm::vec2 position;
        Key key;
        float scroll;
    };

    std::vector<Event> _queue;
    std::vector<Event> _applying;
    std::array<bool, kButtons> _held{};
    std::array<bool, kButtons> _down{};
    std::array<bool, kButtons> _up{};
    std::array<bool, kKeyCount> _keyHeld{};
    std::array<bool, kKeyCount> _keyDown{};
    std::array<bool, kKeyCount> _keyUp{};
    glm::vec2 _mousePosition{0.0f};
    glm::ivec2 _screenSize{540, 960};
    float _scroll = 0.0f;
};

}  // namespace engine
