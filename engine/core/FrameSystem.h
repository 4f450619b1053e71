#pragma once
// A system the frame runs in one of its phases (input, simulation, routines, tweens, HTTP,
// drawing). Modules register their systems with the world, so the core knows the order of the frame
// and nothing about physics, tweens or rendering themselves.
namespace engine {

class World;

enum class FramePhase {
    Input,       // once per frame, before the physics steps
    Simulation,  // once per physics step, after the components' FixedUpdate
    Routines,    // after Update
    Tweens,
    Http,
    Draw,
    Count
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Run(World& world, FramePhase phase) = 0;
    // After every component has heard of the change (so what they saved is there to keep), once
    // per system whatever the number of its phases.
    virtual void OnApplicationFocus(World& /*world*/, bool /*hasFocus*/) {}
};

}  // namespace engine
