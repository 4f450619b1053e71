#pragma once
// MessageReceiver: what a component adds to its bases to take calls by name. It names its type's
// table of methods; SendMessage looks for the interface on each component of the object it is sent
// to, so a component without it is simply no receiver.
#include "engine/core/MessageTable.h"

namespace engine {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // The type's table, built once (a function-local static in the override).
    virtual const MessageTable& messageTable() const = 0;
};

}  // namespace engine
