#pragma once
// The object templates of the cube game's scene: the cube, the score pop-up, the merge burst and
// the opening arrangements.
#include <vector>

#include "cubegame/CubeAttribute.h"
#include "engine/core/ObjectTemplate.h"

namespace app {

// Sizes the Parts' thresholds lean on: a cube is 2.5 wide and rests with its centre at 1.25.
inline constexpr float kCubeScale = 2.5f;
inline constexpr float kCubeMass = 3.0f;

engine::ObjectTemplate MakeCubeTemplate();
engine::ObjectTemplate MakeScorePopupTemplate();
engine::ObjectTemplate MakeMergeEffectTemplate();
// At least three arrangements of 4 to 8 cubes, laid out around their root.
std::vector<engine::ObjectTemplate> MakeArrangementTemplates(
    const std::vector<cubegame::CubeAttribute>& table);

}  // namespace app
