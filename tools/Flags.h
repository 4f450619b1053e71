#pragma once
// The test tools' command lines are "--name value" pairs in any order; each tool names its flags
// with a setter that reads the value into its options, and one reader walks the pairs for all.
#include <functional>
#include <map>
#include <string>

namespace plozar_tools {

using FlagSetters = std::map<std::string, std::function<void(const std::string&)>, std::less<>>;

// Calls the setter of each pair, in the order given. False at a name without a setter or a name
// without its value; the pairs before it have been read then.
bool ReadFlags(int argc, const char* const* argv, const FlagSetters& setters);

}  // namespace plozar_tools
