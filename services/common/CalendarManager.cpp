#include "services/common/CalendarManager.h"

namespace services {

std::int32_t CalendarManager::CaculateWeekDay(const DateTime& rq) {
    std::int32_t y = rq.year;
    std::int32_t m = rq.month;
    const std::int32_t d = rq.day;
    // January and February count as months 13 and 14 of the year before.
    if (m == 1 || m == 2) {
        m += 12;
        y -= 1;
    }
    const std::int32_t w = (d + 2 * m + (3 * m + 3) / 5 + y + y / 4 - y / 100 + y / 400 + 1) % 7;
    return w < 0 ? w + 7 : w;
}

}  // namespace services
