#pragma once
// DesktopBackend: the game in a real window. SDL2 gives the window (resizable, high-DPI aware, F11
// for fullscreen), the OpenGL 3.3 core context and the events; events go into the world's Input
// in pixels with the origin at the bottom-left, focus changes to the components, and a closed
// window ends the run. A touch screen's fingers become the Input's touches (ids from FingerIds,
// positions in pixels); the mouse events SDL makes up from a finger are dropped, since the finger
// itself already drives the primary pointer, while a real mouse stays the first touch. The clock is
// real: each frame advances by the time the last one took, and
// frames come no faster than the display's refresh (see FramePacer).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/desktop/FingerIds.h"
#include "engine/desktop/FramePacer.h"
#include "engine/loop/Backend.h"

struct SDL_Window;
struct SDL_TouchFingerEvent;

namespace engine {
class Input;
}

namespace engine {
class HostSystem;
}

namespace engine::desktop {

class GlRenderer;

struct DesktopOptions {
    std::string title = "plozar";
    glm::ivec2 size{540, 960};  // window points
    std::vector<std::filesystem::path> assetFolders;
    std::string language = "en";
    bool vsync = true;
    // Each frame is copied before the swap, so that a screenshot can read the frame last shown;
    // a run that takes no screenshots spares the copy.
    bool keepFrames = true;
};

class DesktopBackend : public Backend {
public:
    // The window, or null with the reason in error (no display, no OpenGL 3.3).
    static std::unique_ptr<DesktopBackend> Open(const DesktopOptions& options, std::string* error);
    ~DesktopBackend() override;

    bool headless() const override { return false; }
    float NextFrameDelta() override;
    bool PumpEvents(World& world) override;
    void Present(World& world) override;
    bool SaveScreenshot(const std::string& path, std::string* error) override;

    glm::ivec2 drawableSize() const;
    void SetFullscreen(bool on);
    bool fullscreen() const { return _fullscreen; }
    GlRenderer& renderer() { return *_renderer; }
    // The clipboard, address opener and window size of this window, for the world's HostSystem.
    std::unique_ptr<HostSystem> CreateHostSystem() const;

private:
    DesktopBackend() = default;
    glm::vec2 ToPixels(int x, int y) const;
    // A finger's position (0..1 across the window, from its top-left) in drawable pixels.
    glm::vec2 FingerToPixels(float x, float y) const;
    void OnFinger(const SDL_TouchFingerEvent& finger, Input* input);
    // The refresh rate of the display the window is on; 0 when the display does not say.
    int DisplayRefreshRate() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GlRenderer> _renderer;
    std::uint64_t _lastCounter = 0;
    FramePacer _pacer;
    FingerIds _fingers;
    bool _fullscreen = false;
    bool _keepFrames = true;
};

// Writes RGBA rows from the top as a PNG; an error text, empty on success.
std::string WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                     int height);

}  // namespace engine::desktop
