/*
 * Demangles a type's name and cuts the leading namespaces from it.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is used.
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop the namespaces of the outermost name only: "a::b::C<x::Y>" -> "C<x::Y>".
    int depth = 0;
    // For "a::b::C" it moves to 3, then to 6, leaving "C".
    std::size_t cut = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char ch = full[i];
        if (ch == '<') ++depth;
        if (ch == '>') --depth;
        if (depth == 0 && ch == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace engine
