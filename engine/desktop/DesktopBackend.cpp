/*
 * Runs the game in an SDL window with an OpenGL context, as a Backend that feeds a World's Input
 * and shows its frames. Open sets up the video driver, window, context, pacer and renderer in that
 * order, since each step needs the ones before it. PumpEvents drains SDL's queue into the Input
 * and the world's focus calls, converting positions to drawable pixels on the way. Present draws,
 * optionally keeps a copy, swaps and then sleeps until the pacer's next slot; SaveScreenshot
 * depends on that copy.
 */
#include "engine/desktop/DesktopBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/KeyMap.h"
#include "engine/desktop/SdlHostSystem.h"
#include "engine/input/Input.h"

namespace engine::desktop {

std::string WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
                     int height) {
    // Rows are packed without padding, so rgba must hold width * height * 4 bytes; a 540 wide
    // image has a stride of 2160.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return "cannot write screenshot '" + path + "'";
    return {};
}

namespace {

// Unless the user names a video driver, SDL tries every one it has and, when none reaches a
// window system, settles on its offscreen driver: the game would run unseen. So only the window
// systems the environment names are tried, in SDL's own order; none reached means no display.
// True when the user named the video driver.
bool AskForAWindowSystem() {
    // SDL_GetHint also reads the environment variable of the same hint, so a driver named there
    // counts as the user's choice; an empty one does not.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (chosen && *chosen) return true;
    auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value;
    };
    // A comma-separated list that SDL tries from left to right: with both variables set and x11
    // listed first by SDL, it becomes "x11,wayland".
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if ((driver == "x11" && named("DISPLAY")) ||
            (driver == "wayland" && named("WAYLAND_DISPLAY")))
            drivers += (drivers.empty() ? "" : ",") + driver;
    }
    // With neither variable set the hint stays untouched, SDL picks for itself, and Open turns
    // down an unseen driver afterwards.
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return false;
}

// Drivers that open no window anyone can see.
bool Unseen(const char* driver) {
    return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const DesktopOptions& options,
                                                     std::string* error) {
    // Reads SDL's error text at once, before the cleanup of a half-built backend can make further
    // SDL calls that replace it.
    auto fail = [&](const std::string& why) {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Must come before SDL_InitSubSystem, which is where the driver is picked.
    const bool driverNamed = AskForAWindowSystem();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    // An unseen driver is accepted only when the user named it; otherwise the subsystems are
    // closed again and the caller gets the same failure as when the init itself fails.
    if (const char* driver = SDL_GetCurrentVideoDriver(); Unseen(driver) && !driverNamed) {
        SDL_SetError("SDL found only its %s driver, no window system", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no display");
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // From here on an early return destroys the backend, so the destructor must cope with a
    // missing window or context.
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
    backend->_window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
        options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!backend->_window) return fail("cannot open a window");
    backend->_context = SDL_GL_CreateContext(backend->_window);
    if (!backend->_context) return fail("no OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(backend->_window, backend->_context);
    // Vsync may be refused, or accepted and not wait; the pacer caps the frames either way.
    const bool vsync = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
    const int refresh = backend->DisplayRefreshRate();
    backend->_pacer.SetRefreshRate(refresh);
    Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              ", frames paced to " +
              std::to_string(static_cast<int>(backend->_pacer.refreshRate())) + " Hz" +
              (refresh > 0 ? "" : " (refresh unknown)") + (vsync ? "" : ", no vsync"));
    backend->_renderer = std::make_unique<GlRenderer>(options.assetFolders, options.language);
    backend->_keepFrames = options.keepFrames;
    // Started last, so that the time spent opening the window and building the renderer does not
    // count in the first frame's delta.
    backend->_lastCounter = SDL_GetPerformanceCounter();
    return backend;
}

DesktopBackend::~DesktopBackend() {
    // The renderer goes while its context still exists, then the context, then the window it was
    // made for.
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    // The video subsystem stays up until the process ends: shutting it down unloads the GL
    // driver, and what the driver keeps could then no longer be told from our own leaks.
}

float DesktopBackend::NextFrameDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - _lastCounter) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    // Moved on before the clamp, so time beyond the limit is dropped, not carried over: a stall of
    // 3 s yields 0.1 and the other 2.9 s are lost to the game.
    _lastCounter = now;
    // A stall (a dragged window, a debugger) must not become one giant step of game time.
    return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

int DesktopBackend::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::unique_ptr<HostSystem> DesktopBackend::CreateHostSystem() const {
    return std::make_unique<SdlHostSystem>(SDL_GetWindowID(_window));
}

glm::ivec2 DesktopBackend::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::vec2 DesktopBackend::ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const glm::ivec2 d = drawableSize();
    const float sx = static_cast<float>(d.x) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(d.y) / static_cast<float>(std::max(wh, 1));
    // The half aims at the middle of the window point, and y is flipped. In a 540x960 window with
    // a 1080x1920 drawable, the top-left point (0, 0) becomes (1, 1919) and the bottom row, y =
    // 959, becomes 1.
    return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(wh - y) - 0.5f) * sy};
}

glm::vec2 DesktopBackend::FingerToPixels(float x, float y) const {
    const glm::vec2 d = drawableSize();
    // Finger positions are shares of the window, so no window size is needed: (0.25, 0.25) on a
    // 1080x1920 drawable is (270, 1440).
    return {x * d.x, (1.0f - y) * d.y};
}

void DesktopBackend::OnFinger(const SDL_TouchFingerEvent& f, Input* input) {
    const glm::vec2 p = FingerToPixels(f.x, f.y);
    // Stays negative for a finger that is not tracked, and then nothing is queued. The finger
    // table is updated even without an Input, so downs and ups stay paired.
    int id = -1;
    TouchPhase phase = TouchPhase::Moved;
    switch (f.type) {
        case SDL_FINGERDOWN:
            id = _fingers.Down(f.touchId, f.fingerId);
            phase = TouchPhase::Began;
            break;
        case SDL_FINGERMOTION:
            // A finger that went down before the window saw it is not one of ours.
            id = _fingers.Find(f.touchId, f.fingerId);
            break;
        case SDL_FINGERUP:
            id = _fingers.Up(f.touchId, f.fingerId);
            phase = TouchPhase::Ended;
            break;
        default:
            break;
    }
    if (input && id >= 0) input->QueueTouch(id, phase, p);
}

void DesktopBackend::SetFullscreen(bool on) {
    // The flag follows only a successful switch, so after a refusal the next F11 tries the same
    // change again.
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = on;
}

bool DesktopBackend::PumpEvents(World& world) {
    // May be null: the queue is still drained, and quitting, focus changes and F11 still work.
    Input* input = world.FindService<Input>();
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Only noted here; the remaining events are still handled before the caller is
                // told to stop.
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    world.SendApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                // The new display may refresh at another rate, so the pacer is set again.
                if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    _pacer.SetRefreshRate(DisplayRefreshRate());
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(e.tfinger, input);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!input || e.button.which == SDL_TOUCH_MOUSEID) break;
                // Spelled out because SDL numbers the middle button before the right one, while
                // the Input gets right as 1 and middle as 2. Other buttons give -1 and are
                // dropped.
                const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
                if (button < 0) break;
                const glm::vec2 p = ToPixels(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input->QueuePointerDown(p, button);
                else
                    input->QueuePointerUp(p, button);
                break;
            }
            case SDL_MOUSEMOTION:
                if (input && e.motion.which != SDL_TOUCH_MOUSEID)
                    input->QueuePointerMove(ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                if (input && e.wheel.which != SDL_TOUCH_MOUSEID)
                    input->QueueScroll(e.wheel.preciseY);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeated downs; dropping them leaves one down per press and
                // keeps a held F11 from toggling over and over.
                if (e.key.repeat) break;
                const Key key = KeyFromScancode(e.key.keysym.scancode);
                // F11 is not swallowed: it also reaches the Input below.
                if (key == Key::F11 && e.type == SDL_KEYDOWN) SetFullscreen(!_fullscreen);
                if (input && key != Key::None) input->QueueKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
    // Done after the loop, so a resize or fullscreen switch handled in it is already included.
    if (input) input->SetScreenSize(drawableSize());
    return keepRunning;
}

void DesktopBackend::Present(World& world) {
    _renderer->Render(world, drawableSize());
    // Copied before the swap, because the back buffer's contents are undefined afterwards.
    if (_keepFrames) _renderer->KeepFrame();
    SDL_GL_SwapWindow(_window);
    _renderer->FrameShown();
    // Taken after the swap, so any wait for vsync is already counted. If the next slot is not in
    // the future, the frame is late and there is no sleep.
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    const FramePacer::Clock::time_point next = _pacer.FrameShown(now);
    if (next > now) std::this_thread::sleep_until(next);
}

bool DesktopBackend::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Fails when there is no kept frame; _keepFrames tells whether that is because none was drawn
    // yet or because Present makes no copies.
    if (!_renderer->ReadLastFrame(rgba, w, h)) {
        if (error)
            *error = _keepFrames ? "no frame has been drawn yet"
                                 : "the window keeps no copy of the frames it shows";
        return false;
    }
    const std::string failure = WritePng(path, rgba, w, h);
    if (!failure.empty()) {
        if (error) *error = failure;
        return false;
    }
    return true;
}

}  // namespace engine::desktop
