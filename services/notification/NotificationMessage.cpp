#include "services/notification/NotificationMessage.h"

#include <string>

#include "engine/core/Log.h"

namespace Notification {

void NotificationMessage::ReportWrongPayload(std::string_view listener,
                                             const char* expected) const {
    const std::string held = IsNull() ? std::string("nothing") : objectInfo.type().name();
    engine::Log::Error(std::string(listener) + ": the payload posted with \"" + message +
                       "\" holds " + held + " instead of " + expected +
                       "; the poster sent the wrong type and the event is ignored");
}

}  // namespace Notification
