#pragma once
// One delivery of an event: the name as posted and the poster's payload. The payload may hold
// anything or nothing; a listener asks for the type it expects and learns when the poster sent
// something else, so a wrong payload is a logged fault of the poster and never a crash.
#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Notification {

class NotificationMessage {
public:
    NotificationMessage(std::string message, std::any objectInfo)
        : message(std::move(message)), objectInfo(std::move(objectInfo)) {}

    std::string message;
    std::any objectInfo;

    // No payload: none given, or a null pointer.
    bool IsNull() const {
        return !objectInfo.has_value() || objectInfo.type() == typeid(std::nullptr_t);
    }
    // The payload as a T, or null when it holds something else (or nothing).
    template <class T>
    const T* As() const {
        return std::any_cast<T>(&objectInfo);
    }
    // As As<T>(), but a payload of another type is logged as the poster's fault, naming the
    // listener that expected T.
    template <class T>
    const T* Expect(std::string_view listener) const {
        const T* value = As<T>();
        if (value == nullptr) ReportWrongPayload(listener, typeid(T));
        return value;
    }

private:
    void ReportWrongPayload(std::string_view listener, const std::type_info& expected) const;
};

}  // namespace Notification
