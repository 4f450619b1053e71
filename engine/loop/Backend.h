#pragma once
// Backend: what the main loop needs from the machine it runs on — a clock, events, presenting a
// frame. The headless backend serves tests and CI; the desktop backend (SDL2 window, OpenGL) stands
// behind the same interface, so the loop and the game never know which one they run on.
#include <string>

namespace engine {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Seconds of game time the next frame advances.
    virtual float NextFrameDelta() = 0;
    // Moves window and device events into the world's services; false when the user asked to quit.
    virtual bool PumpEvents(World& world) = 0;
    // Shows the frame just drawn.
    virtual void Present(World& /*world*/) {}
    // Writes the last frame as PNG; false with a reason when there is nothing to capture.
    virtual bool SaveScreenshot(const std::string& /*path*/, std::string* error) {
        if (error) *error = "no window to capture in a headless run";
        return false;
    }
};

}  // namespace engine
