#pragma once
// RoutineHandle: names a started routine by slot and generation, so it reads as not running once
// the routine has ended or been stopped. co_await on it inside another routine waits for its end.
#include <cstdint>

#include "engine/routine/Routine.h"

namespace engine {

class Routines;

class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    void Stop();

    // Awaiting: resumes the waiting routine in the first Routines phase after this one ended.
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Routines;
    RoutineHandle(Routines* owner, std::uint32_t index, std::uint32_t generation)
        : _owner(owner), _index(index), _generation(generation) {}

    Routines* _owner = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
