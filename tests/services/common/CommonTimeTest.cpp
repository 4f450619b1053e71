/*
 * Checks the helpers of Common that turn second counts into text and convert between calendar
 * dates and second stamps. The formatters take only a number, so one table drives them. The stamp
 * tests use a fixture that puts a TestClock into Common, sets its instant and zone offset by hand,
 * and takes it out again. The last test stays outside that fixture because it checks the process's
 * own TZ setting instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "TestClock.h"
#include "services/common/Common.h"

using namespace std::chrono;
using services::Common;
using services::DateTime;
using services_test::TestClock;

namespace {

struct FormatCase {
    std::string (*format)(std::int32_t);
    const char* name;
    std::int32_t seconds;
    const char* expected;
};

TEST(CommonFormat, DurationsAsText) {
    const FormatCase cases[] = {
        {Common::FormatTime, "FormatTime", 0, "00:00:00"},
        {Common::FormatTime, "FormatTime", 9, "00:00:09"},
        {Common::FormatTime, "FormatTime", 3725, "01:02:05"},
        {Common::FormatTime, "FormatTime", 36000, "10:00:00"},
        {Common::FormatTime, "FormatTime", 40000, "11:06:40"},
        {Common::FormatTime, "FormatTime", 359999, "99:59:59"},
        {Common::FormatTime, "FormatTime", 360000, "100:00:00"},  // hours keep all their digits
        {Common::FormatTwoTime, "FormatTwoTime", 3725, "62:05"},  // minutes not capped at 59
        {Common::FormatTwoTime, "FormatTwoTime", 59, "00:59"},
        {Common::FormatTwoTime, "FormatTwoTime", 600, "10:00"},
        {Common::FormatDayTime, "FormatDayTime", 0, "00:00:00:00"},
        {Common::FormatDayTime, "FormatDayTime", 90061, "01:01:01:01"},
        {Common::FormatDayTime, "FormatDayTime", 86399, "00:23:59:59"},
        {Common::FormatDayTime, "FormatDayTime", 950400 + 36000, "11:10:00:00"},
        {Common::FormatDay, "FormatDay", 863999, "09"},
        {Common::FormatDay, "FormatDay", 864000, "10"},
        {Common::FormatDay, "FormatDay", 86399, "00"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.format(c.seconds), c.expected) << c.name << "(" << c.seconds << ")";
}

class CommonClockTest : public ::testing::Test {
protected:
    // The fixture and Common share one clock object, so a test that changes clock->now or
    // clock->offset steers the next call.
    CommonClockTest() : clock(std::make_shared<TestClock>()) { Common::SetClock(clock); }
    // Takes the test clock out, or later tests in this process would still run on a hand-set time.
    ~CommonClockTest() override { Common::SetClock(nullptr); }

    using Clock = services::Clock;
    static Clock::Instant At(int y, int mo, int d, int h, int mi, int s, int ns = 0) {
        const sys_days day{year{y} / mo / d};
        return Clock::Instant{day.time_since_epoch() + hours{h} + minutes{mi} + seconds{s} +
                              nanoseconds{ns}};
    }
    std::shared_ptr<TestClock> clock;
};

TEST_F(CommonClockTest, TimeStampOfADateIgnoresTheTimeOfDay) {
    const std::int64_t midnight = Common::GetTimeStamp(DateTime{2024, 2, 28, 0, 0, 0});
    EXPECT_EQ(midnight, Common::GetTimeStamp(DateTime{2024, 2, 28, 23, 59, 59, 999'999'999}))
        << "every time of one date gives that date's midnight";
    EXPECT_EQ(midnight, 1709078400) << "2024-02-28 00:00 as plain clock seconds";
    EXPECT_EQ(Common::GetTimeStamp(DateTime{2024, 2, 29, 12, 0, 0}) - midnight, 86400)
        << "one date to the next, over the leap day";
    EXPECT_EQ(Common::GetTimeStamp(DateTime{2024, 3, 1, 1, 0, 0}) - midnight, 2 * 86400)
        << "the leap day counts";
    EXPECT_EQ(Common::GetTimeStamp(DateTime{1970, 1, 1, 8, 0, 0}), 0) << "the epoch's date";
    EXPECT_EQ(Common::GetTimeStamp(DateTime{1969, 12, 31, 8, 0, 0}), -86400) << "before it";
}

TEST_F(CommonClockTest, TimeStampNowIsTheLocalWallClockRoundedHalfToEven) {
    clock->offset = hours{8};
    clock->now = At(2024, 5, 1, 20, 30, 10);  // 04:30:10 on 2 May, local
    const std::int64_t local = 1714624210;    // 2024-05-02 04:30:10 as plain clock seconds
    EXPECT_EQ(Common::GetTimeStamp(), local) << "the zone's offset is part of the wall clock";

    clock->offset = seconds{0};
    struct Case {
        int nanos;
        std::int64_t expected;
    };
    // Dividing by one second gives a plain count. It is even, since midnight is a multiple of
    // 86400 and 10 is added, and the tie case below depends on that.
    const std::int64_t base = At(2024, 5, 1, 0, 0, 10).time_since_epoch() / seconds{1};
    const Case cases[] = {
        {499'999'999, base}, {500'000'001, base + 1}, {500'000'000, base},  // 10.5 -> 10 (even)
    };
    for (const Case& c : cases) {
        clock->now = At(2024, 5, 1, 0, 0, 10, c.nanos);
        EXPECT_EQ(Common::GetTimeStamp(), c.expected) << "10 s and " << c.nanos << " ns";
    }
    // A second tie, on an odd second, is needed: rounding halves down would also turn 10.5 into
    // 10, but it would give 11 here.
    clock->now = At(2024, 5, 1, 0, 0, 11, 500'000'000);
    EXPECT_EQ(Common::GetTimeStamp(), base + 2) << "11.5 rounds to the even 12";
}

TEST_F(CommonClockTest, DateTimeOfAStampInUtc) {
    const struct {
        std::int32_t stamp;
        const char* expected;
    } cases[] = {
        {0, "1970-01-01 12:00:00"},          // midnight on the 12-hour clock
        {12 * 3600, "1970-01-01 12:00:00"},  // noon too: no marker tells them apart
        {13 * 3600 + 5, "1970-01-01 01:00:05"},
        {1709164800 + 15 * 3600 + 7 * 60 + 9, "2024-02-29 03:07:09"},
        {-1, "1969-12-31 11:59:59"},
        {2147483647, "2038-01-19 03:14:07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Common::GetDateTime(c.stamp), c.expected) << "stamp " << c.stamp;
}

TEST_F(CommonClockTest, DateTimeUsesTheZonesOffsetAtTheEpoch) {
    clock->offset = hours{8};
    EXPECT_EQ(Common::GetDateTime(0), "1970-01-01 08:00:00") << "UTC+8";
    clock->offset = -hours{5};
    EXPECT_EQ(Common::GetDateTime(0), "1969-12-31 07:00:00") << "UTC-5 lies on the day before";

    // A zone one hour ahead of UTC, two in summer: a summer stamp still gets the epoch's hour.
    clock->offset = hours{1};
    // The stamp below lies after summerFrom, so asking the clock for the offset at the stamp
    // itself would give 2 h and 12:00:00.
    clock->summerFrom = sys_seconds{seconds{1719792000}};  // 2024-07-01 00:00 UTC
    clock->summerOffset = hours{2};
    EXPECT_EQ(Common::GetDateTime(1719792000 + 10 * 3600), "2024-07-01 11:00:00")
        << "10:00 UTC plus the epoch's one hour, not the summer's two";
}

TEST(CommonSystemClock, DateTimeFollowsTheProcessTimeZone) {
    // Kept as an optional copy: it tells an unset TZ from an empty one, and setenv may invalidate
    // the pointer from getenv.
    std::optional<std::string> saved;
    if (const char* tz = std::getenv("TZ")) saved = tz;
    std::string utc, tokyo;
    setenv("TZ", "UTC0", 1);
    tzset();
    utc = Common::GetDateTime(0);
    // POSIX TZ strings count hours west of UTC as positive, so JST-9 means nine hours ahead.
    setenv("TZ", "JST-9", 1);
    tzset();
    tokyo = Common::GetDateTime(0);
    // TZ belongs to the whole process, so it is put back before the results are checked.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(utc, "1970-01-01 12:00:00") << "a device in UTC";
    EXPECT_EQ(tokyo, "1970-01-01 09:00:00") << "a device nine hours east of UTC";
}

}  // namespace
