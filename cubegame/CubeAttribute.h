#pragma once
// One entry of the cube table: a cube kind. Copied by value; two cubes merge only when their names
// are equal, and entry i + 1 is what two cubes of entry i merge into.
#include <string>

#include <glm/vec4.hpp>

namespace cubegame {

struct CubeAttribute {
    std::string name;
    glm::vec4 color{1.0f};
    std::string sprite;  // the number picture, a sprite name ("Number/8")
    int number = 0;
};

}  // namespace cubegame
