#pragma once
#include <cstdint>

namespace cubegame {

// SHOOT marks the stage's shooting cube from its creation until it first touches another cube or
// leaves the end line's volume; every other cube is NONE.
enum class CubeType : std::int32_t { NONE = 0, SHOOT = 1 };

}  // namespace cubegame
