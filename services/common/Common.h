#pragma once
// Common: the process-wide flags and fixed tables several parts of the game share, and the
// duration and time-stamp helpers. Static by nature (the flags are the game's switches for the
// life of the process and are never stored); the clock behind the time helpers can be replaced,
// so they can be checked at any instant and in any time zone.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "services/common/Clock.h"
#include "services/common/DateTime.h"

namespace services {

class Common {
public:
    static inline std::int32_t loginTimeStamp = 0;
    static inline bool isOpenRed = false;
    static inline bool isPostInfo = false;
    static inline bool isAdPlayMiniGame = false;
    static inline bool isIgnoreFullAd = false;
    // Set by the native bridge's tablet answer.
    static inline bool isPad = false;
    static inline bool isXOrHight = false;  // the name is kept as the game's interface spells it
    static inline bool isInitAchieve = false;
    // The screen's centre in pixels, measured once (see MeasureCenter).
    static inline glm::vec2 centerPos{0.0f, 0.0f};
    static inline std::string Game_ID = "1";
    static inline std::string Package_Id = "16";
    // The vibration switch: vibration requests do nothing while it is false.
    static inline bool isVibration = true;

    static const std::array<std::string, 10> praiseString;
    static const std::array<std::string, 7> miniGameName;
    static const std::map<std::int32_t, std::string> errorCodeMsg;

    // Sets centerPos to half the screen size the first time it is called; later calls (a resized
    // window) leave it as it was measured.
    static void MeasureCenter(glm::ivec2 screenSize);

    // One praise, drawn with the engine's random generator. The name is kept as the game's
    // interface spells it.
    static const std::string& GetPriseString();
    // Logs the code, then gives its message; an unknown code throws std::out_of_range.
    static const std::string& GetErrorCodeMsg(std::int32_t errorCode);
    static const std::array<std::string, 7>& GetMiniGameNames() { return miniGameName; }

    // Seconds from 1970-01-01 00:00:00 to the local wall-clock time now, both read as plain
    // clock values; rounded to the nearest second, a half to the even neighbour.
    static std::int64_t GetTimeStamp();
    // The same for midnight at the start of the date; its time of day is dropped.
    static std::int64_t GetTimeStamp(const DateTime& dateTime);

    static std::string FormatTime(std::int32_t totalSeconds);     // hh:mm:ss
    static std::string FormatTwoTime(std::int32_t totalSeconds);  // minutes:ss
    static std::string FormatDayTime(std::int32_t totalSeconds);  // dd:hh:mm:ss
    static std::string FormatDay(std::int32_t totalSeconds);      // dd
    // The epoch in the device's local time (the zone's offset at the epoch) plus timeStamp
    // seconds, as "yyyy-MM-dd hh:mm:ss" on a 12-hour clock without a morning or afternoon marker.
    static std::string GetDateTime(std::int32_t timeStamp);

    // The clock behind the time helpers (the system clock unless replaced; null restores it).
    static void SetClock(std::shared_ptr<const Clock> clock);
    static const Clock& clock();
    static DateTime LocalNow();
};

}  // namespace services
