#pragma once
// The desktop's host: SDL's clipboard, SDL_OpenURL (the desktop's own opener: xdg-open on Linux)
// and the size of the game's window in window points. It names the window by SDL's id rather than
// holding it, so a host that outlives the window reads a size of zero instead of a closed window.
#include <cstdint>

#include "engine/loop/HostSystem.h"

namespace engine::desktop {

class SdlHostSystem : public HostSystem {
public:
    explicit SdlHostSystem(std::uint32_t windowId) : _windowId(windowId) {}

    bool SetClipboardText(const std::string& text, std::string* why) override;
    std::string clipboardText() const override;
    UrlOutcome OpenUrl(const std::string& url, std::string* why) override;
    glm::ivec2 windowSize() const override;

private:
    std::uint32_t _windowId;
};

}  // namespace engine::desktop
