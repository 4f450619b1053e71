/*
 * Receives device facts by method name through messageTable; IsPad logs before it parses, so even
 * a text that makes ParseBoolean throw appears in the log.
 */
#include "platform/SystemCallback.h"

#include "engine/core/Log.h"
#include "platform/BooleanText.h"
#include "services/common/Common.h"

namespace platform {

void SystemCallback::IsPad(const std::string& info) {
    engine::Log::Info("SystemCallback:" + info);
    services::Common::isPad = ParseBoolean(info);
}

const engine::MessageTable& SystemCallback::messageTable() const {
    static const engine::MessageTable table =
        engine::MessageTable().Add("IsPad", &SystemCallback::IsPad);
    return table;
}

}  // namespace platform
