#pragma once
// The demonstration scene's canvas: a label and a button that counts its clicks, so that scripted
// clicks by object path have something to press.
namespace engine {
class World;
}

namespace app {

void BuildDemoUi(engine::World& world);

}  // namespace app
