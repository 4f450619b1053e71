/*
 * Runs a writer function on its own thread, fed through a single waiting slot. Submit fills the
 * slot, Run empties it and writes, and TakeResults hands the outcomes back to the caller. `_mutex`
 * guards the slot, the flags and the results.
 */
#include "engine/prefs/CommitThread.h"

#include <exception>

namespace engine {

CommitThread::CommitThread(Writer writer)
    : _writer(std::move(writer)), _thread([this] { Run(); }) {}

CommitThread::~CommitThread() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _work.notify_one();
    _thread.join();
}

void CommitThread::Submit(std::uint64_t sequence, std::string text) {
    {
        std::lock_guard lock(_mutex);
        // A job replaced here is never written and yields no Result.
        _waiting = Job{sequence, std::move(text)};
    }
    _work.notify_one();
}

void CommitThread::WaitIdle() {
    std::unique_lock lock(_mutex);
    // Both are checked because a job leaves `_waiting` before its write begins.
    _done.wait(lock, [this] { return !_waiting && !_writing; });
}

bool CommitThread::TakeResults(std::vector<Result>& out) {
    if (!_hasResults.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(_mutex);
    for (Result& r : _results)
        out.push_back(std::move(r));
    _results.clear();
    _hasResults.store(false, std::memory_order_release);
    return true;
}

void CommitThread::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _work.wait(lock, [this] { return _waiting || _stop; });
        if (!_waiting) return;  // stopping, and nothing is left to write
        Job job = std::move(*_waiting);
        _waiting.reset();
        _writing = true;
        // Unlocked during the write, so Submit isn't held up by the disk.
        lock.unlock();

        Result result;
        result.sequence = job.sequence;
        try {
            result.ok = _writer(job.text, &result.error);
        } catch (const std::exception& e) {
            // An exception here would end the program; it is a failed commit like any other.
            result.ok = false;
            result.error = e.what();
        }

        lock.lock();
        // Changed under the same lock as the results, so once WaitIdle returns, TakeResults finds
        // them.
        _writing = false;
        _results.push_back(std::move(result));
        _hasResults.store(true, std::memory_order_release);
        _done.notify_all();
    }
}

}  // namespace engine
