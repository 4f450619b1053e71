/*
 * Runs batches of calls on one long-lived thread while the caller blocks. The _busy flag, guarded
 * by _mutex, carries the handshake: RunAndWait sets it with a batch, and Loop clears it once the
 * failures are stored. Because there is one batch slot, RunAndWait must not be entered by two
 * threads at once, nor from inside a call it is running.
 */
#include "platform/desktop/DeliveryThread.h"

#include <exception>

namespace platform {

DeliveryThread::DeliveryThread() : _thread([this] { Loop(); }) {}

DeliveryThread::~DeliveryThread() {
    {
        // Setting the flag under the mutex keeps Loop from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

std::vector<std::string> DeliveryThread::RunAndWait(std::vector<std::function<void()>> calls) {
    if (calls.empty()) return {};
    std::unique_lock lock(_mutex);
    _batch = std::move(calls);
    _failures.clear();
    _busy = true;
    _wake.notify_one();
    _done.wait(lock, [this] { return !_busy; });
    return std::move(_failures);
}

void DeliveryThread::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || _busy; });
        if (_busy) {
            std::vector<std::function<void()>> batch = std::move(_batch);
            std::vector<std::string> failures;
            // Unlocked so that the calls run without holding the mutex.
            lock.unlock();
            for (auto& call : batch) {
                try {
                    call();
                } catch (const std::exception& e) {
                    failures.emplace_back(e.what());
                } catch (...) {
                    failures.emplace_back("unknown failure");
                }
            }
            batch.clear();  // captures go on this thread, before the frame goes on
            lock.lock();
            _failures = std::move(failures);
            _busy = false;
            _done.notify_one();
        }
        if (_stop) return;
    }
}

}  // namespace platform
