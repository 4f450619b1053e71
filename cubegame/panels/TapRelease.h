#pragma once
// The input polls the pointer whether a widget took it or not, so a cube taken by the press that
// opened a panel (the settings button, or an aim under way when a panel popped up) is still held
// when a panel button hands the board back, and the release of that button's tap would shoot it.
// Panels that give the board back call this from their click handler: the release of the same tap
// (in this frame) is then swallowed. Nothing is set when no cube is held, so no later shot is lost.
namespace engine {
class World;
}

namespace cubegame {

void IgnoreReleaseOfThisTap(engine::World& world);

}  // namespace cubegame
