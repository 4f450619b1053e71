#pragma once
// The direction of a snapping list.
namespace cubegame {

enum class ScrollDir { Horizontal = 0, Vertical = 1 };

}  // namespace cubegame
