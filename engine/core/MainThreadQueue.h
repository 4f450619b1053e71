#pragma once
// MainThreadQueue: calls that other threads hand to the main thread. Any thread may post; the
// world runs what was posted once per frame, at a fixed point right after input, so a result that
// arrives from a worker (an SDK's callback, a call by name from the native part) touches game
// state on the main thread only, in the order it was posted.
//
// Shared, so a poster on another thread may hold the queue past the life of its world: a closed
// queue drops what is posted to it instead of keeping it for a drain that never comes.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Call = std::function<void()>;

    // From any thread. False (and the call is dropped) once the queue is closed.
    bool Post(Call call);
    // On the main thread: runs every call posted before the drain began, oldest first. A call
    // posted meanwhile (also by a call being run) waits for the next drain, so a call that posts
    // itself again cannot hold up the frame. A call that throws is logged; the rest still run.
    // Returns how many calls ran; a drain from inside a call runs nothing.
    std::size_t Drain();
    // Drops what waits and refuses later posts.
    void Close();
    bool closed() const;
    std::size_t pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<Call> _calls;
    std::vector<Call> _running;  // reused between drains; touched by the main thread only
    bool _draining = false;      // main thread only
    bool _closed = false;
};

}  // namespace engine
