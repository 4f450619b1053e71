#pragma once
// The host of a run without a desktop: a clipboard of its own in memory, nothing to open
// addresses with (each asked-for address is kept, so a test can read it), and the window size the
// run was given.
#include <string>
#include <vector>

#include "engine/loop/HostSystem.h"

namespace engine {

class HeadlessHostSystem : public HostSystem {
public:
    explicit HeadlessHostSystem(glm::ivec2 windowSize) : _windowSize(windowSize) {}

    bool SetClipboardText(const std::string& text, std::string* why) override;
    std::string clipboardText() const override { return _clipboard; }
    UrlOutcome OpenUrl(const std::string& url, std::string* why) override;
    glm::ivec2 windowSize() const override { return _windowSize; }

    void SetWindowSize(glm::ivec2 size) { _windowSize = size; }
    const std::vector<std::string>& askedUrls() const { return _askedUrls; }

private:
    std::string _clipboard;
    std::vector<std::string> _askedUrls;
    glm::ivec2 _windowSize;
};

}  // namespace engine
