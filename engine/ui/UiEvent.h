#pragma once
// UiEvent: the listeners of a widget's event (a button's click, a toggle's change). Listeners run
// in the order they were added, each guarded so that one that throws does not stop the others;
// listeners added or removed while the event runs take effect from its next run.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/StepGuard.h"

namespace engine {

using ListenerId = std::uint32_t;

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    explicit UiEvent(const char* name = "UI event") : _name(name) {}

    ListenerId AddListener(Listener listener) {
        _listeners.push_back({++_lastId, std::move(listener)});
        return _lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) {
        const std::vector<Entry> running = _listeners;
        for (const Entry& e : running)
            GuardCallback(_name, [&] { e.listener(args...); });
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    const char* _name;
    std::vector<Entry> _listeners;
    ListenerId _lastId = 0;
};

}  // namespace engine
