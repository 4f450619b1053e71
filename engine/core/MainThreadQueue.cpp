/*
 * Collects calls under a mutex and runs them in batches. Post appends, Drain takes the whole
 * waiting batch and runs it unlocked, and Close discards what waits and makes later posts fail.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/StepGuard.h"

namespace engine {

bool MainThreadQueue::Post(Call call) {
    if (!call) return false;
    std::lock_guard lock(_mutex);
    if (_closed) return false;
    _calls.push_back(std::move(call));
    return true;
}

std::size_t MainThreadQueue::Drain() {
    if (_draining) return 0;
    {
        // The lock covers only the swap: a running call may Post, which would deadlock if the
        // mutex were still held.
        std::lock_guard lock(_mutex);
        if (_calls.empty()) return 0;
        // _running was cleared by the last drain, so _calls gets back an empty vector.
        _running.swap(_calls);
    }
    _draining = true;
    const std::size_t n = _running.size();
    for (std::size_t i = 0; i < n; ++i)
        GuardCallback("A call handed to the main thread", _running[i]);
    _running.clear();
    _draining = false;
    return n;
}

void MainThreadQueue::Close() {
    std::vector<Call> dropped;
    {
        std::lock_guard lock(_mutex);
        _closed = true;
        dropped.swap(_calls);
    }
    // The dropped calls are destroyed outside the lock: their captures may post again.
}

bool MainThreadQueue::closed() const {
    std::lock_guard lock(_mutex);
    return _closed;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(_mutex);
    return _calls.size();
}

}  // namespace engine
