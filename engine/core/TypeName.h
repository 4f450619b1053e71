#pragma once
// Readable class names for logs and dumps, taken from the compiler's type information once per
// type.
#include <string>
#include <typeinfo>

namespace engine {

// "game::CubeItem" -> "CubeItem"; template arguments are kept.
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace engine
