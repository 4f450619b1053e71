#pragma once
// Activity: the running Android activity as the game's bridge sees it, methods invoked by name
// with a list of arguments (strings and 32-bit integers) and nothing read back. On the phone the
// engine's player class keeps the running activity in a static field; here the program installs
// one for the process (the desktop's stand-in). Until one is installed, calls go nowhere, so
// tests and tools that never install one run without it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using ActivityArgument = std::variant<std::string, std::int32_t>;
using ActivityArguments = std::vector<ActivityArgument>;

class Activity {
public:
    virtual ~Activity() = default;
    // Invokes the named method; a method the activity does not have is its own to report.
    virtual void Call(std::string_view method, const ActivityArguments& arguments) = 0;

    // The running activity; null when none is installed.
    static std::shared_ptr<Activity> currentActivity();
    // Installs one (null: none); returns the one it replaces.
    static std::shared_ptr<Activity> Install(std::shared_ptr<Activity> activity);
};

}  // namespace platform
