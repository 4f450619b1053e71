/*
 * Routes the bridge's calls, given by method name and argument list, to desktop actions. Call
 * matches both the name and the argument types before it unpacks anything, and logs whatever
 * matches nothing. The actions look up the HostSystem when they need it and have a fallback for a
 * world that has none. IsPad alone sends a reply, through the messenger.
 */
#include "platform/desktop/DesktopActivity.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/loop/HostSystem.h"
#include "platform/AndroidSDKCore.h"
#include "platform/SystemCallback.h"
#include "platform/desktop/MailtoUrl.h"

namespace platform {
namespace {

// "(String, int)": the arguments as the Java signature a missing method would name.
std::string Signature(const ActivityArguments& arguments) {
    std::string out = "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::holds_alternative<std::string>(arguments[i]) ? "String" : "int";
    }
    return out + ")";
}

// True for exactly count arguments, all strings, so the std::get calls after it in Call cannot
// throw.
bool Strings(const ActivityArguments& arguments, std::size_t count) {
    return arguments.size() == count &&
           std::all_of(arguments.begin(), arguments.end(), [](const ActivityArgument& a) {
               return std::holds_alternative<std::string>(a);
           });
}

}  // namespace

DesktopActivity::DesktopActivity(engine::World& world) : _world(&world), _messenger(world) {}

// The checks on count and type come before std::get, which throws on the wrong alternative. A
// known name with unsuitable arguments falls through to the error, which prints what was passed: a
// string and an integer read as "(String, int)".
void DesktopActivity::Call(std::string_view method, const ActivityArguments& arguments) {
    if (method == AndroidSDKCore::kShareGame && Strings(arguments, 1)) {
        ShareGame(std::get<std::string>(arguments[0]));
    } else if (method == AndroidSDKCore::kStartVibrator && arguments.size() == 1 &&
               std::holds_alternative<std::int32_t>(arguments[0])) {
        StartVibrator(std::get<std::int32_t>(arguments[0]));
    } else if (method == AndroidSDKCore::kComposeEmail && Strings(arguments, 2)) {
        ComposeEmail(std::get<std::string>(arguments[0]), std::get<std::string>(arguments[1]));
    } else if (method == AndroidSDKCore::kIsPad && arguments.empty()) {
        IsPad();
    } else {
        engine::Log::Error("The activity has no method " + std::string(method) +
                           Signature(arguments));
    }
}

void DesktopActivity::ShareGame(const std::string& url) {
    auto* host = _world->FindService<engine::HostSystem>();
    // This text stands when there is no host; otherwise SetClipboardText is given it to fill with
    // its own reason.
    std::string why = "this run has no clipboard";
    if (host == nullptr || !host->SetClipboardText(url, &why)) {
        engine::Log::Warning("Share: the game's address could not be copied to the clipboard: " +
                             why);
        return;
    }
    engine::Log::Info("Share: the game's address " + url + " is on the clipboard");
}

void DesktopActivity::StartVibrator(std::int32_t milliseconds) {
    engine::Log::Debug("startVibrator " + std::to_string(milliseconds) + " ms");
}

void DesktopActivity::ComposeEmail(const std::string& address, const std::string& subject) {
    const std::string url = MailtoUrl(address, subject);
    auto* host = _world->FindService<engine::HostSystem>();
    std::string why = "this run has no desktop";
    // A missing host is treated as Unavailable, so it takes the "would open" branch with the
    // reason set above.
    const auto outcome =
        host ? host->OpenUrl(url, &why) : engine::HostSystem::UrlOutcome::Unavailable;
    switch (outcome) {
        case engine::HostSystem::UrlOutcome::Opened:
            engine::Log::Info("Compose e-mail: opened " + url);
            break;
        case engine::HostSystem::UrlOutcome::Unavailable:
            engine::Log::Info("Compose e-mail: would open " + url + " (" + why + ")");
            break;
        case engine::HostSystem::UrlOutcome::Failed:
            engine::Log::Warning("Compose e-mail: " + url + " could not be opened: " + why);
            break;
    }
}

void DesktopActivity::IsPad() {
    auto* host = _world->FindService<engine::HostSystem>();
    const glm::ivec2 size = host ? host->windowSize() : glm::ivec2(0);
    // The shorter side decides, so turning the window on its side does not change the answer:
    // 1280x720 gives 720 and true, 800x480 gives 480 and false. Without a host the size is 0x0,
    // which answers false.
    const bool pad = std::min(size.x, size.y) >= kPadShortSide;
    engine::Log::Debug("isPad: the window is " + std::to_string(size.x) + "x" +
                       std::to_string(size.y) + ", answering " + (pad ? "true" : "false"));
    // The answer travels as the text "true" or "false", not as a boolean.
    _messenger.Send(SystemCallback::kObjectName, "IsPad", pad ? "true" : "false");
}

}  // namespace platform
