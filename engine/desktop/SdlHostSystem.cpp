/*
 * Passes clipboard, URL and window-size requests straight to SDL, turning its zero-for-success
 * results into the host's own and copying its error text only when the caller gave a place for it.
 */
#include "engine/desktop/SdlHostSystem.h"

#include <SDL.h>

namespace engine::desktop {

bool SdlHostSystem::SetClipboardText(const std::string& text, std::string* why) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    if (why) *why = SDL_GetError();
    return false;
}

std::string SdlHostSystem::clipboardText() const {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    // SDL hands over ownership of the buffer, so it is copied before SDL_free releases it.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

HostSystem::UrlOutcome SdlHostSystem::OpenUrl(const std::string& url, std::string* why) {
    if (SDL_OpenURL(url.c_str()) == 0) return UrlOutcome::Opened;
    if (why) *why = SDL_GetError();
    return UrlOutcome::Failed;
}

glm::ivec2 SdlHostSystem::windowSize() const {
    SDL_Window* window = SDL_GetWindowFromID(_windowId);
    if (window == nullptr) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

}  // namespace engine::desktop
