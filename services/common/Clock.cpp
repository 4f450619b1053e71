/*
 * Reads the system clock and asks the C library for the zone's offset at the given instant,
 * daylight saving included.
 */
#include "services/common/Clock.h"

#include <ctime>

namespace services {

Clock::Instant SystemClock::Now() const {
    return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemClock::UtcOffset(std::chrono::sys_seconds at) const {
    const std::time_t t = static_cast<std::time_t>(at.time_since_epoch().count());
    std::tm local{};
    // An instant that cannot be converted counts as UTC.
    if (::localtime_r(&t, &local) == nullptr) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace services
