#pragma once
// A calendar date and a time of day as a clock on the wall shows them: no time zone attached.
// The time helpers take and give these; Clock turns the real instant into one.
#include <chrono>
#include <cstdint>

namespace services {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;

    using Local = std::chrono::local_time<std::chrono::nanoseconds>;
    static DateTime FromLocal(Local local);
    Local ToLocal() const;
    // Days since 1 January 1970 of this date (negative before it).
    std::int64_t DaysSinceEpoch() const;
};

}  // namespace services
