#pragma once
// Analytics: events by name, as the phone's analytics SDK logs them. One service for the process
// (the SDK's is one too), installed by start-up; until one is installed events go nowhere, so
// tests and tools that never set one up run without it. Called on the main thread.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Analytics {
public:
    // Named values that go with an event; the game's own events carry none.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The SDK's predefined event for a player who signs in (the game logs it at start).
    static constexpr std::string_view kEventLogin = "login";

    virtual ~Analytics() = default;
    virtual void LogEvent(std::string_view name, const Parameters& parameters) = 0;
    void LogEvent(std::string_view name) { LogEvent(name, {}); }

    // The installed service, or one that drops every event.
    static Analytics& Current();
    // Installs a service (null: none); returns the one it replaces.
    static std::shared_ptr<Analytics> Install(std::shared_ptr<Analytics> analytics);
};

}  // namespace platform
