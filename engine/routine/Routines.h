#pragma once
// Routines: the world's service that owns started routines and resumes them in the frame's
// Routines phase (after Update). A routine belongs to the component that started it and stops
// (its coroutine frame destroyed) when that component or its object is destroyed or the object is
// deactivated; this is checked from the owner's handle in each Routines phase, so it costs a few
// reads per routine and needs no call from the core. An object deactivated and reactivated between
// two Routines phases has lost its routines all the same (its deactivation count moved on), so a
// panel closed and opened again in one frame does not run its old routine beside the new one.
//
// Slots are reused by index + generation; the set of waiting routines is scanned once per frame
// with no allocation. Starting a routine runs its first step before Start returns.
#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWaits.h"

namespace engine {

class Component;
class World;

class Routines : public FrameSystem {
public:
    explicit Routines(World& world);
    ~Routines() override;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // The world's routine service, installed (and registered for the Routines phase) if missing.
    static Routines& Install(World& world);

    // Runs the routine's first step now. An owner that is destroyed or not active in the hierarchy
    // cannot start routines: a warning, and an empty handle.
    RoutineHandle Start(Component& owner, Routine routine);
    // A routine that stops itself (or the routine whose step is running) ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    void Run(World& world, FramePhase phase) override;
    World& world() const { return *_world; }

    // ---- for the awaiters
    void SuspendSeconds(std::uint32_t slot, float seconds);
    void SuspendFrame(std::uint32_t slot);
    void SuspendUntil(std::uint32_t slot, bool (*check)(void*), void* context);
    void SuspendOn(std::uint32_t slot, RoutineHandle other);
    // The handle of the routine in that slot, for a service that wakes it itself.
    RoutineHandle HandleAt(std::uint32_t slot);
    // Checks one waiting routine now, outside the Routines phase, and resumes it if its wait is
    // over (an owner gone ends it instead): for services whose results come in a later phase. A
    // routine that already ran this frame waits for the next Routines phase as usual.
    void ResumeIfReady(RoutineHandle handle);

private:
    enum class Wait : std::uint8_t { None, Seconds, Frame, Until, Routine };
    struct Entry {
        Routine::Handle coroutine;
        Ref<Component> owner;
        std::uint32_t ownerDeactivations = 0;  // the owner object's count when the routine began
        std::uint32_t generation = 1;
        bool alive = false;
        bool running = false;  // its step is on the call stack now
        bool stopRequested = false;
        Wait wait = Wait::None;
        std::int64_t notBeforeFrame = 0;
        double resumeAt = 0.0;
        bool (*check)(void*) = nullptr;
        void* context = nullptr;
        RoutineHandle other;
    };
    struct ActiveEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    bool OwnerGone(const Entry& entry) const;
    bool Ready(std::uint32_t index);
    void Suspend(std::uint32_t slot, Wait wait);
    // Resumes, in this same phase, the routines that wait for one that just ended.
    void WakeWaitersOf(RoutineHandle ended);

    World* _world;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _free;
    std::vector<ActiveEntry> _active;
    bool _inRun = false;
    int _routineWaits = 0;  // entries waiting for another routine; none: no scan on endings
};

// owner.world()'s Routines (installed if missing): the usual way for a component to start one.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(Component& owner, RoutineHandle handle);
void StopAllRoutines(Component& owner);

}  // namespace engine
