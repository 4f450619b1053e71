/*
 * Runs coroutines out of a pool of reusable slots. Start puts a coroutine in a slot and runs its
 * first step; later steps come from Run, from WakeWaitersOf when another routine ends, or from
 * ResumeIfReady. An await inside a step comes back through the promise's service and slot to a
 * Suspend function, which records the wait that Ready tests later. Finish frees the slot and
 * raises its generation, which makes old handles and old pairs in _active stale. A step can start
 * other routines, so references into _entries must not be kept across a resume.
 */
#include "engine/routine/Routines.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StepGuard.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Frame steps are floats summed in double: three steps of 1/60 s must reach a 0.05 s wait.
constexpr double kEpsilon = 1e-6;
}  // namespace

Routines::Routines(World& world) : _world(&world) {
    world.AddSystem(FramePhase::Routines, *this);
}

Routines::~Routines() {
    _world->RemoveSystem(*this);
    // Frames are destroyed in place instead of through Finish, since no slot will be handed out
    // again.
    for (Entry& entry : _entries) {
        if (entry.alive && entry.coroutine) entry.coroutine.destroy();
        entry.alive = false;
    }
}

Routines& Routines::Install(World& world) {
    if (Routines* existing = world.FindService<Routines>()) return *existing;
    return world.EmplaceService<Routines>(world);
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    // Release passes the coroutine frame to this function, so each path below must either destroy
    // it or store it in a slot.
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("A routine cannot start on " + owner.TypeName() + " of '" +
                     owner.gameObject().name() + "': the object is inactive or destroyed");
        coroutine.destroy();
        return {};
    }
    std::uint32_t index;
    // A freed slot already had its generation raised by Finish, so handles to its former routine
    // do not match the new one.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& entry = _entries[index];
    entry.coroutine = coroutine;
    entry.owner = &owner;
    entry.ownerDeactivations = owner.gameObject().deactivationCount();
    entry.alive = true;
    entry.running = false;
    entry.stopRequested = false;
    entry.wait = Wait::None;
    // Copied before the first step because that step may end the routine. With generation 1,
    // Finish moves the slot to 2, and the returned handle, still holding 1, correctly reads as not
    // running.
    const std::uint32_t generation = entry.generation;
    // Must be set before Resume: the first await finds its way back to this slot through these two
    // fields.
    coroutine.promise().service = this;
    coroutine.promise().slot = index;
    _active.push_back({index, generation});
    Resume(index);
    return RoutineHandle(this, index, generation);
}

// Runs one step, then decides from the slot's state whether the routine is suspended or over.
void Routines::Resume(std::uint32_t index) {
    Routine::Handle coroutine = _entries[index].coroutine;
    Component* owner = _entries[index].owner.get();
    _entries[index].running = true;
    // Must come before wait is cleared, as the wait kind is the only sign that this entry was
    // counted in _routineWaits.
    if (_entries[index].wait == Wait::Routine) --_routineWaits;
    // With wait reset, a value other than None after the step proves that the step suspended
    // through this service.
    _entries[index].wait = Wait::None;
    coroutine.resume();  // never throws: the promise keeps a failure
    // The step may have started routines (the vector may have grown): index again.
    Entry& entry = _entries[index];
    entry.running = false;
    // Built before Finish raises the generation, so it equals the handle that waiting routines
    // stored.
    const RoutineHandle self(this, index, entry.generation);
    if (std::exception_ptr failure = coroutine.promise().failure) {
        coroutine.promise().failure = nullptr;
        if (owner) GuardStep(*owner, "routine", [&failure] { std::rethrow_exception(failure); });
        Finish(index);
        // A failure ends it as a return would: whoever waits for it goes on now.
        if (_inRun && _routineWaits > 0) WakeWaitersOf(self);
        return;
    }
    // Three endings: the body returned, a stop was requested during the step, or the coroutine
    // suspended without recording a wait and nothing here could ever resume it.
    if (coroutine.done() || entry.stopRequested || entry.wait == Wait::None) {
        Finish(index);
        if (_inRun && _routineWaits > 0) WakeWaitersOf(self);
    }
}

// Run may already have passed a waiter that stands earlier in _active, and without this call it
// would go on one frame late. Chains resolve in one phase: if A waits for B and B for C, the end
// of C resumes B, and if B then ends, its own Resume wakes A.
void Routines::WakeWaitersOf(RoutineHandle ended) {
    const std::int64_t frame = _world->time().frameCount;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        // Copied, and the loop goes by index, because Resume can append to _active.
        const ActiveEntry a = _active[i];
        const Entry& entry = _entries[a.index];
        if (!entry.alive || entry.generation != a.generation || entry.running) continue;
        if (entry.wait != Wait::Routine || !(entry.other == ended)) continue;
        // A waiter that already ran this frame has notBeforeFrame at frame + 1 and is left for a
        // later Run. One whose owner is gone is also left, and Run finishes it.
        if (frame < entry.notBeforeFrame || OwnerGone(entry)) continue;
        Resume(a.index);
    }
}

// Calling it again on an ended slot does nothing. The slot is fully reset and back in _free before
// the frame is destroyed, so code run by that destruction finds a consistent pool and may even
// take this slot.
void Routines::Finish(std::uint32_t index) {
    Entry& entry = _entries[index];
    if (!entry.alive) return;
    Routine::Handle coroutine = entry.coroutine;
    entry.alive = false;
    // Covers a routine stopped while it waits for another; Resume has already lowered the count
    // for one that ran.
    if (entry.wait == Wait::Routine) --_routineWaits;
    entry.wait = Wait::None;
    entry.coroutine = {};
    entry.owner.reset();
    entry.check = nullptr;
    entry.context = nullptr;
    ++entry.generation;
    _free.push_back(index);
    // Last: the frame's locals may run code (even start routines) as they are destroyed.
    coroutine.destroy();
}

void Routines::Stop(RoutineHandle handle) {
    if (handle._owner != this || !IsRunning(handle)) return;
    Entry& entry = _entries[handle._index];
    // A frame cannot be destroyed while its step is on the call stack. The flag makes Resume
    // finish it once the step hands control back.
    if (entry.running) {
        entry.stopRequested = true;
        return;
    }
    Finish(handle._index);
}

void Routines::StopAll(const Component& owner) {
    // Goes by index and takes the reference afresh each time, since Finish can run code that grows
    // _entries.
    for (std::uint32_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (!entry.alive || entry.owner.get() != &owner) continue;
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            Finish(i);
        }
    }
}

// The generation tells routines that shared a slot apart: a handle with generation 2 is not
// running once the slot holds 3.
bool Routines::IsRunning(RoutineHandle handle) const {
    if (handle._owner != this || handle._index >= _entries.size()) return false;
    const Entry& entry = _entries[handle._index];
    return entry.alive && entry.generation == handle._generation;
}

int Routines::RunningCount() const {
    int count = 0;
    for (const Entry& entry : _entries)
        count += entry.alive;
    return count;
}

// The count catches a switch off and on between checks: a routine begun at count 4 finds 5 and is
// over, although the object is active again.
bool Routines::OwnerGone(const Entry& entry) const {
    const Component* owner = entry.owner.get();
    return !owner || owner->IsDestroyed() || !owner->gameObject().activeInHierarchy() ||
           owner->gameObject().deactivationCount() != entry.ownerDeactivations;
}

// Not a pure test: a condition that throws finishes the routine here, so after false the slot may
// already be free.
bool Routines::Ready(std::uint32_t index) {
    const Entry& entry = _entries[index];
    const Time& time = _world->time();
    if (time.frameCount < entry.notBeforeFrame) return false;
    switch (entry.wait) {
        case Wait::Seconds:
            return time.time + kEpsilon >= entry.resumeAt;
        case Wait::Frame:
            return true;
        case Wait::Until: {
            bool ready = false;
            // Starts as true and is cleared only after check returns, so an exception leaves it
            // set.
            bool failed = true;
            GuardStep(*entry.owner, "routine condition", [&] {
                ready = entry.check(entry.context);
                failed = false;
            });
            // A condition that throws would throw every frame: the routine ends instead.
            if (failed) Finish(index);
            return ready && !failed;
        }
        case Wait::Routine:
            // True however the other routine ended, by return, failure or stop, and also when its
            // slot has since been reused.
            return !IsRunning(entry.other);
        case Wait::None:
            return false;
    }
    return false;
}

void Routines::Run(World& /*world*/, FramePhase /*phase*/) {
    // Routines started from here on have run their first step already; they wait for next frame.
    _inRun = true;
    // Fixed before the loop so that routines appended during this pass are not visited by it.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ActiveEntry a = _active[i];
        const Entry& entry = _entries[a.index];
        if (!entry.alive || entry.generation != a.generation || entry.running) continue;
        // Comes before Ready, which dereferences the owner to guard the condition.
        if (OwnerGone(entry)) {
            Finish(a.index);
            continue;
        }
        if (Ready(a.index)) Resume(a.index);
    }
    _inRun = false;
    // Stale pairs are dropped only here, after the loop, so positions in _active stay valid while
    // Run and WakeWaitersOf walk it. If slot 3 was reused, its old pair goes and the pair with the
    // current generation stays.
    std::erase_if(_active, [this](const ActiveEntry& a) {
        const Entry& entry = _entries[a.index];
        return !entry.alive || entry.generation != a.generation;
    });
}

void Routines::Suspend(std::uint32_t slot, Wait wait) {
    Entry& entry = _entries[slot];
    entry.wait = wait;
    // Limits a routine to one step per frame: a wait begun in frame 10 cannot end before frame 11.
    entry.notBeforeFrame = _world->time().frameCount + 1;
}

// A zero or negative time is already over when recorded, so the routine resumes at the first check
// of a later frame.
void Routines::SuspendSeconds(std::uint32_t slot, float seconds) {
    Suspend(slot, Wait::Seconds);
    _entries[slot].resumeAt = _world->time().time + static_cast<double>(seconds);
}

void Routines::SuspendFrame(std::uint32_t slot) {
    Suspend(slot, Wait::Frame);
}

// Only the pointers are stored, so whatever context points to must live until the wait ends.
void Routines::SuspendUntil(std::uint32_t slot, bool (*check)(void*), void* context) {
    Suspend(slot, Wait::Until);
    _entries[slot].check = check;
    _entries[slot].context = context;
}

void Routines::SuspendOn(std::uint32_t slot, RoutineHandle other) {
    Suspend(slot, Wait::Routine);
    // Balanced by the decrement in Resume or Finish; while the count is zero, endings skip the
    // scan for waiters.
    ++_routineWaits;
    _entries[slot].other = other;
}

RoutineHandle Routines::HandleAt(std::uint32_t slot) {
    return RoutineHandle(this, slot, _entries[slot].generation);
}

// Runs with _inRun false when called outside Run, so if the routine ends here, those waiting for
// it go on in the next Run.
void Routines::ResumeIfReady(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    const Entry& entry = _entries[handle._index];
    if (entry.running || entry.wait == Wait::None) return;
    if (OwnerGone(entry)) {
        Finish(handle._index);
        return;
    }
    if (Ready(handle._index)) Resume(handle._index);
}

// ---------------------------------------------------------------- awaiters and helpers

namespace routine_detail {

void SuspendSeconds(Routine::Handle waiting, float seconds) {
    waiting.promise().service->SuspendSeconds(waiting.promise().slot, seconds);
}

void SuspendFrame(Routine::Handle waiting) {
    waiting.promise().service->SuspendFrame(waiting.promise().slot);
}

void SuspendUntil(Routine::Handle waiting, bool (*check)(void*), void* context) {
    waiting.promise().service->SuspendUntil(waiting.promise().slot, check, context);
}

}  // namespace routine_detail

bool RoutineHandle::IsRunning() const {
    return _owner && _owner->IsRunning(*this);
}

void RoutineHandle::Stop() {
    if (_owner) _owner->Stop(*this);
}

void RoutineHandle::await_suspend(Routine::Handle waiting) const {
    // The wait is recorded in the service of the routine that waits, while the awaited handle is
    // only stored for comparison.
    waiting.promise().service->SuspendOn(waiting.promise().slot, *this);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return Routines::Install(owner.world()).Start(owner, std::move(routine));
}

// The owner only selects the world: the handle is stopped whichever component started it.
void StopRoutine(Component& owner, RoutineHandle handle) {
    Routines::Install(owner.world()).Stop(handle);
}

void StopAllRoutines(Component& owner) {
    Routines::Install(owner.world()).StopAll(owner);
}

}  // namespace engine
