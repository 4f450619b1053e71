/*
 * Writes the one error line that Expect needs when a payload is not of the listener's type.
 */
#include "services/notification/NotificationMessage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace Notification {

void NotificationMessage::ReportWrongPayload(std::string_view listener,
                                             const std::type_info& expected) const {
    // Both an empty payload and a null pointer read as "nothing", so a type is named only for a
    // real value.
    const std::string held =
        IsNull() ? std::string("nothing") : engine::ShortTypeName(objectInfo.type());
    engine::Log::Error(std::string(listener) + ": the payload posted with \"" + message +
                       "\" holds " + held + " instead of " + engine::ShortTypeName(expected) +
                       "; the poster sent the wrong type and the event is ignored");
}

}  // namespace Notification
