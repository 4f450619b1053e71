#pragma once
// DeliveryThread: the simulated ad network's own thread, from which it raises its events as a
// phone SDK does. The frame hands it the events that are due and waits until they have been
// raised, so a scripted run sees each event in the same frame every time; what the handlers do
// with an event (hand it to the main thread) is theirs.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class DeliveryThread {
public:
    DeliveryThread();
    ~DeliveryThread();
    DeliveryThread(const DeliveryThread&) = delete;
    DeliveryThread& operator=(const DeliveryThread&) = delete;

    // Runs the calls on the thread, in order, and returns once the last one has run. A call that
    // throws is skipped over; the text of each failure is returned for the caller to log.
    std::vector<std::string> RunAndWait(std::vector<std::function<void()>> calls);
    std::thread::id id() const { return _thread.get_id(); }

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::vector<std::function<void()>> _batch;
    std::vector<std::string> _failures;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;  // last: starts once everything above exists
};

}  // namespace platform
