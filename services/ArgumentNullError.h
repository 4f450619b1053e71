#pragma once
// The failure for a required argument given as null: it names the parameter, so the caller that
// broke the contract can be found from the log line alone.
#include <stdexcept>
#include <string>

namespace services {

class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName);
    const std::string& paramName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace services
