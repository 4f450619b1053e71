#pragma once
// SystemCallback: device facts the phone's native part reports by calling this component's
// methods by name with one text argument. Today one: whether the device is a tablet, the answer
// to the bridge's isPad question.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MessageReceiver.h"

namespace platform {

class SystemCallback : public engine::Component, public engine::MessageReceiver {
public:
    // The scene object that carries it; the native part calls it by this name.
    static constexpr const char* kObjectName = "SystemCallback";

    // Logs "SystemCallback:" and the text as received, then stores the text's boolean in
    // Common.isPad; a text that is not a boolean leaves the flag as it was (FormatError).
    void IsPad(const std::string& info);

    const engine::MessageTable& messageTable() const override;
};

}  // namespace platform
