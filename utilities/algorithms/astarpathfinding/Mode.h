#pragma once
// Which plane a path-finding grid spans, and so which obstacles block it.
namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding {

enum class Mode {
    TwoDimensional = 0,  // the x-y plane; obstacles are colliders' outlines seen along z
    // The x-z plane; obstacles are colliders in 3D. Spelled as the library's interface has it.
    ThreeDimensonal = 1,
};

}  // namespace Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding
