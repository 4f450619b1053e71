#pragma once
// The words true and false as the native part sends them: any letter case, blanks around them
// allowed. Anything else is a format error, thrown, so that a callback stops where a bad word
// reaches it and the engine's call by name logs the failure.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool ParseBoolean(std::string_view text);

}  // namespace platform
