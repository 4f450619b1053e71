#pragma once
// The cube game side of the frame benchmark: the real scene "Plozar" in a headless world (memory
// preferences, null audio), its opening cubes cleared and a pile of cubes laid out in the box, run
// one physics step per frame; after each frame it reads what the window's renderer reads (the world
// pose of every drawn mesh and sprite), which a headless frame leaves out. The shot cycle plays as
// a player would: a twin of the waiting cube
// in the line of fire, the pointer pressed and released, the shot merging with the twin into a
// cube the merge kicks onto the pile, and at the next cycle the cubes left by it cleared away.
#include <memory>

#include "PlozarWorldPlan.h"
#include "engine/core/World.h"

namespace engine {
class Physics;
}

namespace plozar_bench {

class PlozarGame {
public:
    // count cubes in two layers of a four-wide grid; kinds alternate, so no two neighbours merge.
    PlozarGame(int count, bool sleeping);
    ~PlozarGame();

    void Frame();
    // A frame with the shot cycle running: its phase is the frame count modulo cyclePeriod.
    void FrameWithShots(int cyclePeriod);

    // The solid and trigger boxes and the cubes as they stand now.
    WorldPlan Plan() const;

    int cubes() const;
    int awake() const;
    int touchingPairs() const;
    int merges() const { return _merges; }
    bool endPanelOpen() const;
    bool AllInside(float halfWidth, float nearZ, float farZ) const;
    double stepsPerFrame() const;

private:
    void ReadDrawLists();

    engine::World _world;
    engine::Physics* _physics = nullptr;
    std::int64_t _frames = 0;
    std::int64_t _firstStep = 0;
    int _merges = 0;
    float _drawn = 0.0f;  // keeps the reads from being optimised away
};

}  // namespace plozar_bench
