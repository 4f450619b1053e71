#pragma once
// CalendarManager: a scene component offering the day of the week of a date. It has no state and
// no steps of its own.
#include <cstdint>

#include "engine/core/Component.h"
#include "services/common/DateTime.h"

namespace services {

class CalendarManager : public engine::Component {
public:
    // 0 for Sunday to 6 for Saturday. The name is kept as the game's interface spells it.
    static std::int32_t CaculateWeekDay(const DateTime& rq);
};

}  // namespace services
