/*
 * Walks the arguments in twos after the program name: "--a 1 --b" runs the first setter, then
 * returns false.
 */
#include "Flags.h"

namespace plozar_tools {

bool ReadFlags(int argc, const char* const* argv, const FlagSetters& setters) {
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return false;
        const auto setter = setters.find(std::string_view(argv[i]));
        if (setter == setters.end()) return false;
        setter->second(argv[i + 1]);
    }
    return true;
}

}  // namespace plozar_tools
