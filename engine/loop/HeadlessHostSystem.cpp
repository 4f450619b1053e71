/*
 * Keeps clipboard text and requested addresses in memory, so copying always succeeds and OpenUrl
 * records the address before reporting Unavailable.
 */
#include "engine/loop/HeadlessHostSystem.h"

namespace engine {

bool HeadlessHostSystem::SetClipboardText(const std::string& text, std::string* /*why*/) {
    _clipboard = text;
    return true;
}

HostSystem::UrlOutcome HeadlessHostSystem::OpenUrl(const std::string& url, std::string* why) {
    _askedUrls.push_back(url);
    if (why) *why = "a run without a desktop opens no addresses";
    return UrlOutcome::Unavailable;
}

}  // namespace engine
