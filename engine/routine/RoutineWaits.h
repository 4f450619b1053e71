#pragma once
// What a routine can wait for. Every wait suspends until at least the next frame's Routines phase
// (a routine never resumes twice in one frame), except WaitUntil on a condition that already holds,
// which goes on at once.
#include <type_traits>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

namespace routine_detail {
void SuspendSeconds(Routine::Handle waiting, float seconds);
void SuspendFrame(Routine::Handle waiting);
void SuspendUntil(Routine::Handle waiting, bool (*check)(void*), void* context);
}  // namespace routine_detail

// Waits that many seconds of game time, counted from the moment of the wait.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const {
        routine_detail::SuspendSeconds(waiting, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's Routines phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const { routine_detail::SuspendFrame(waiting); }
    void await_resume() const noexcept {}
};

// Checked once per Routines phase; the awaiter lives in the coroutine frame while it waits, so the
// condition is kept there and waiting costs no allocation.
template <class Predicate>
struct WaitUntilAwaiter {
    Predicate predicate;
    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(Routine::Handle waiting) {
        routine_detail::SuspendUntil(waiting, &Check, this);
    }
    void await_resume() const noexcept {}
    static bool Check(void* self) {
        return static_cast<bool>(static_cast<WaitUntilAwaiter*>(self)->predicate());
    }
};

template <class Predicate>
WaitUntilAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate)};
}

}  // namespace engine
