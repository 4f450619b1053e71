#pragma once
// AdEvent: one event of an advertisement object, to which handlers are attached. The ad network
// raises it from whatever thread it works on, so attaching and raising are safe from any thread;
// a handler attached while the event is being raised is called from the next raise on.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    void operator+=(Handler handler) {
        if (!handler) return;
        std::lock_guard lock(_mutex);
        _handlers.push_back(std::move(handler));
    }
    void Invoke(Args... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _handlers;
        }
        for (const Handler& h : handlers)
            h(args...);
    }
    std::size_t handlerCount() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Handler> _handlers;
};

}  // namespace platform
