#pragma once
// Routine: the return type of a resumable routine, a C++20 coroutine that a component starts with
// StartRoutine (Routines.h). Inside it: co_await WaitSeconds(s), NextFrame(), WaitUntil(pred) or
// another routine's RoutineHandle. The coroutine starts suspended; starting it through Routines
// runs its first step at once. A Routine that is never started destroys its frame unrun.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routines;

class Routine {
public:
    struct promise_type {
        Routines* service = nullptr;
        std::uint32_t slot = 0;
        // Kept, not thrown through resume(): Routines logs it against the owning component.
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the coroutine frame over to its new owner.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

}  // namespace engine
