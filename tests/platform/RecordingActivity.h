#pragma once
// An activity that keeps every call the bridge makes: the method's name and its arguments, each
// string as "S:text" and each integer as "I:value", so a test sees kinds and order at once.
#include <string>
#include <variant>
#include <vector>

#include "platform/Activity.h"

namespace platform_test {

struct ActivityCall {
    std::string method;
    std::vector<std::string> arguments;
    bool operator==(const ActivityCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ActivityCall& call) {
    out << call.method << "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i)
        out << (i ? ", " : "") << call.arguments[i];
    return out << ")";
}

class RecordingActivity : public platform::Activity {
public:
    void Call(std::string_view method, const platform::ActivityArguments& arguments) override {
        ActivityCall call{std::string(method), {}};
        for (const auto& a : arguments) {
            if (const auto* s = std::get_if<std::string>(&a)) {
                call.arguments.push_back("S:" + *s);
            } else {
                call.arguments.push_back("I:" + std::to_string(std::get<std::int32_t>(a)));
            }
        }
        calls.push_back(std::move(call));
    }
    std::vector<ActivityCall> calls;
};

}  // namespace platform_test
