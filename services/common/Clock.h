#pragma once
// The real time and the device's time zone, behind an interface so that the time helpers can be
// tested at any instant and in any zone.
#include <chrono>

namespace services {

class Clock {
public:
    using Instant = std::chrono::sys_time<std::chrono::nanoseconds>;
    virtual ~Clock() = default;
    virtual Instant Now() const = 0;
    // The device zone's offset from UTC at that instant (east positive).
    virtual std::chrono::seconds UtcOffset(std::chrono::sys_seconds at) const = 0;
};

// The system clock and the process's time zone (TZ or the system setting).
class SystemClock : public Clock {
public:
    Instant Now() const override;
    std::chrono::seconds UtcOffset(std::chrono::sys_seconds at) const override;
};

}  // namespace services
