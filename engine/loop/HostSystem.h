#pragma once
// HostSystem: what the machine offers the game besides drawing and input: the clipboard, opening
// an address in the user's own programs (a browser, a mail program) and the window's size in
// logical pixels (the size the user sees, whatever the screen's density). A world service that the
// program installs: the desktop backend's speaks to SDL, a headless run gets HeadlessHostSystem.
// Main thread only.
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class HostSystem {
public:
    enum class UrlOutcome {
        Opened,       // handed to the user's programs
        Unavailable,  // nothing here could open it (a run without a desktop)
        Failed,       // the system refused; the reason says why
    };

    virtual ~HostSystem() = default;

    // False, with the reason, when the text could not be put on the clipboard.
    virtual bool SetClipboardText(const std::string& text, std::string* why) = 0;
    virtual std::string clipboardText() const = 0;
    virtual UrlOutcome OpenUrl(const std::string& url, std::string* why) = 0;
    // Zero when there is no window (any longer).
    virtual glm::ivec2 windowSize() const = 0;
};

}  // namespace engine
