/*
 * Turns the current time, dates and second counts into stamps and text, and holds the shared
 * tables. The current time comes from one replaceable clock: LocalNow adds the zone's offset to
 * its instant, and GetTimeStamp rounds that result to whole seconds. The duration formatters are
 * plain arithmetic and never touch the clock, while GetDateTime asks it for an offset alone.
 */
#include "services/common/Common.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace services {
namespace {

using namespace std::chrono;

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::shared_ptr<const Clock>& ClockSlot() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

// A part under 10 gets a leading "0"; larger parts keep all their digits.
std::string Part(std::int64_t value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// 2.5 s gives 2 and 3.5 s gives 4.
std::int64_t RoundHalfEven(std::int64_t ns) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    std::int64_t whole = ns / kSecond;
    std::int64_t rest = ns % kSecond;
    // Division truncates toward zero, so a time before 1970 is first moved to the second below:
    // -1.5 s becomes whole -2 and rest 0.5 s, and the tie stays at the even -2.
    if (rest < 0) {
        rest += kSecond;
        --whole;
    }
    if (rest > kSecond / 2 || (rest == kSecond / 2 && whole % 2 != 0)) ++whole;
    return whole;
}

bool centerMeasured = false;

}  // namespace

const std::array<std::string, 10> Common::praiseString = {
    "表现卓越", "不可思议", "反应迅速", "非常出色", "干得漂亮",
    "继续保持", "令人难忘", "令人钦佩", "速度真快", "太出色了"};

const std::array<std::string, 7> Common::miniGameName = {
    "AttentionGame",      "MemoryGame",         "NumberGame", "LogicGame",
    "GradientMemoryGame", "ImageAttentionGame", "RhythmGame"};

const std::map<std::int32_t, std::string> Common::errorCodeMsg = {
    {10018, "提现上限"},     {10010, "微信付款错误"},
    {10026, "验证数值错误"}, {10027, "每个金额每天只能签到一次。"},
    {10028, "间隔时间不够"},
};

void Common::MeasureCenter(glm::ivec2 screenSize) {
    if (centerMeasured) return;
    centerMeasured = true;
    centerPos =
        glm::vec2(static_cast<float>(screenSize.x) / 2.0f, static_cast<float>(screenSize.y) / 2.0f);
}

const std::string& Common::GetPriseString() {
    // The 10 repeats the size of praiseString, so the two must change together.
    return praiseString[static_cast<std::size_t>(engine::Random::Range(0, 10))];
}

const std::string& Common::GetErrorCodeMsg(std::int32_t errorCode) {
    engine::Log::Info(std::to_string(errorCode));
    return errorCodeMsg.at(errorCode);
}

void Common::SetClock(std::shared_ptr<const Clock> clock) {
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

const Clock& Common::clock() {
    return *ClockSlot();
}

// The clock is read once, and the offset is the one in force at that same instant.
DateTime Common::LocalNow() {
    const Clock::Instant now = clock().Now();
    const seconds offset = clock().UtcOffset(floor<seconds>(now));
    return DateTime::FromLocal(DateTime::Local{now.time_since_epoch() + offset});
}

// This is not Unix time: in a zone one hour east of UTC it is 3600 larger.
std::int64_t Common::GetTimeStamp() {
    return RoundHalfEven(LocalNow().ToLocal().time_since_epoch().count());
}

std::int64_t Common::GetTimeStamp(const DateTime& dateTime) {
    return dateTime.DaysSinceEpoch() * 86400;
}

std::string Common::FormatTime(std::int32_t totalSeconds) {
    const std::int64_t total = totalSeconds;
    const std::int64_t h = total / 3600;
    const std::int64_t m = (total - h * 3600) / 60;
    const std::int64_t s = total - h * 3600 - m * 60;
    return Part(h) + ":" + Part(m) + ":" + Part(s);
}

// Minutes are not carried into hours: 3661 gives "61:01".
std::string Common::FormatTwoTime(std::int32_t totalSeconds) {
    const std::int64_t total = totalSeconds;
    const std::int64_t m = total / 60;
    const std::int64_t s = total - m * 60;
    return Part(m) + ":" + Part(s);
}

// 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, giving "01:01:01:01".
std::string Common::FormatDayTime(std::int32_t totalSeconds) {
    const std::int64_t total = totalSeconds;
    const std::int64_t d = total / 86400;
    const std::int64_t h = total / 3600 - d * 24;
    const std::int64_t m = (total - h * 3600 - d * 86400) / 60;
    const std::int64_t s = total - h * 3600 - d * 86400 - m * 60;
    return Part(d) + ":" + Part(h) + ":" + Part(m) + ":" + Part(s);
}

std::string Common::FormatDay(std::int32_t totalSeconds) {
    return Part(static_cast<std::int64_t>(totalSeconds) / 86400);
}

std::string Common::GetDateTime(std::int32_t timeStamp) {
    // The zone's offset at the epoch, not at the stamp: a stamp in summer time reads one hour
    // apart from the wall clock of that day, as the game's time stamps always have.
    const seconds offset = clock().UtcOffset(sys_seconds{seconds{0}});
    const DateTime t = DateTime::FromLocal(
        DateTime::Local{nanoseconds{offset} + seconds{static_cast<std::int64_t>(timeStamp)}});
    // Hours 0 and 12 both read as 12, and 13 reads as 1.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  hour12, t.minute, t.second);
    return text;
}

}  // namespace services
