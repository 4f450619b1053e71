/*
 * Checks the week day calculation against known dates and the standard calendar, then the shared
 * helpers for error texts, praise and screen centre. The helpers keep static state for the whole
 * process, so the random draws are seeded first and the start values are expected untouched by
 * earlier tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/common/CalendarManager.h"
#include "services/common/Common.h"

using services::CalendarManager;
using services::Common;
using services::DateTime;

namespace {

TEST(CalendarManager, WeekDaysOfKnownDates) {
    // Days count from 0 for Sunday to 6 for Saturday. The dates sit around leap days and turns of
    // the year.
    const struct {
        DateTime date;
        int expected;
        const char* what;
    } cases[] = {
        {{2000, 1, 1}, 6, "1 January 2000, a Saturday"},
        {{2024, 2, 29}, 4, "29 February 2024, a Thursday"},
        {{1970, 1, 1}, 4, "1 January 1970, a Thursday"},
        {{2023, 12, 31}, 0, "31 December 2023, a Sunday"},
        {{2024, 1, 1}, 1, "1 January 2024, a Monday"},
        {{2024, 3, 1}, 5, "1 March 2024, a Friday"},
        {{2100, 2, 28}, 0, "28 February 2100, a Sunday (2100 is no leap year)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarManager::CaculateWeekDay(c.date), c.expected) << c.what;
}

TEST(CalendarManager, AgreesWithTheCalendarForTwoCenturies) {
    using namespace std::chrono;
    // The end is exclusive, so the last day tried is 30 December 2100. The range holds 1900 and
    // 2100, which are not leap years, and 2000, which is.
    for (sys_days day = sys_days{1900y / 1 / 1}; day < sys_days{2100y / 12 / 31}; day += days{1}) {
        const year_month_day ymd{day};
        const DateTime date{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                            static_cast<int>(unsigned(ymd.day()))};
        const int expected = static_cast<int>(weekday{day}.c_encoding());
        // Stops at the first wrong date; one mistake could otherwise report thousands of days.
        ASSERT_EQ(CalendarManager::CaculateWeekDay(date), expected)
            << date.year << "-" << date.month << "-" << date.day;
    }
}

TEST(Common, ErrorMessagesAreLoggedAndUnknownCodesFail) {
    engine::Log::SetEcho(false);
    engine::Log::Capture capture;
    EXPECT_EQ(Common::GetErrorCodeMsg(10027), "每个金额每天只能签到一次。") << "a known code";
    EXPECT_TRUE(capture.Contains("10027")) << "the code is logged";
    EXPECT_THROW(Common::GetErrorCodeMsg(404), std::out_of_range) << "an unknown code fails";
    // The exception must not come before the log entry.
    EXPECT_TRUE(capture.Contains("404")) << "after the code was logged";
}

TEST(Common, PraiseIsDrawnFromTheWholeTable) {
    engine::Random::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(Common::GetPriseString());
    // The set drops repeats, so the sizes agree only if each entry was drawn and no two are alike.
    EXPECT_EQ(seen.size(), Common::praiseString.size()) << "every praise can come out";
    for (const std::string& praise : seen)
        EXPECT_EQ(std::count(Common::praiseString.begin(), Common::praiseString.end(), praise), 1)
            << "only table entries come out";
}

TEST(Common, CenterIsMeasuredOnceAndFlagsStartAsTheGameExpects) {
    EXPECT_TRUE(Common::isVibration) << "a run starts with vibration on";
    EXPECT_FALSE(Common::isPad) << "a run starts as a phone until the bridge says otherwise";
    Common::MeasureCenter({1080, 1920});
    // A second call with the sides swapped must change nothing: the centre stays at 1080 / 2 = 540
    // and 1920 / 2 = 960. This relies on no earlier call in the same process.
    Common::MeasureCenter({1920, 1080});
    EXPECT_EQ(Common::centerPos.x, 540.0f) << "measured at the first call";
    EXPECT_EQ(Common::centerPos.y, 960.0f) << "a later screen size does not move it";
}

}  // namespace
