#pragma once
// The name argument of the event bus. Names arrive as C strings, string views or strings; a null C
// string must stay recognisable as null (the bus rejects it by name), which a bare string view
// cannot promise.
#include <string>
#include <string_view>

namespace Notification {

class EventName {
public:
    EventName(const char* name) : _null(name == nullptr), _view(name ? name : "") {}
    EventName(std::string_view name) : _view(name) {}
    EventName(const std::string& name) : _view(name) {}
    EventName(std::nullptr_t) : _null(true) {}

    bool isNull() const { return _null; }
    std::string_view view() const { return _view; }

private:
    bool _null = false;
    std::string_view _view;
};

}  // namespace Notification
