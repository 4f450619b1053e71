#pragma once
// The cube table of the scene: sixteen kinds, 2 to 65536, each with its own colour and its number
// picture.
#include <vector>

#include "cubegame/CubeAttribute.h"

namespace app {

std::vector<cubegame::CubeAttribute> MakeCubeTable();

}  // namespace app
