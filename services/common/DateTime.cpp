/*
 * Converts between a nanosecond reading of a zoneless wall clock and separate calendar fields, in
 * both directions. ToLocal builds on DaysSinceEpoch, so a date becomes a day number in one place.
 */
#include "services/common/DateTime.h"

namespace services {

using namespace std::chrono;

DateTime DateTime::FromLocal(Local local) {
    // Floor rounds towards the past, so the time of day is never negative: one second before the
    // epoch gives 31 December 1969, 23:59:59.
    const auto dayStart = floor<days>(local);
    const year_month_day date{dayStart};
    const hh_mm_ss<nanoseconds> time{local - dayStart};
    DateTime out;
    out.year = static_cast<int>(date.year());
    out.month = static_cast<int>(static_cast<unsigned>(date.month()));
    out.day = static_cast<int>(static_cast<unsigned>(date.day()));
    out.hour = static_cast<int>(time.hours().count());
    out.minute = static_cast<int>(time.minutes().count());
    out.second = static_cast<int>(time.seconds().count());
    out.nanosecond = static_cast<int>(time.subseconds().count());
    return out;
}

std::int64_t DateTime::DaysSinceEpoch() const {
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    return local_days{date}.time_since_epoch().count();
}

DateTime::Local DateTime::ToLocal() const {
    return Local{days{DaysSinceEpoch()}} + hours{hour} + minutes{minute} + seconds{second} +
           nanoseconds{nanosecond};
}

}  // namespace services
