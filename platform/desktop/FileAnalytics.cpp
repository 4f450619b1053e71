/*
 * Turns events into JSON lines and appends them to a file that is rolled over by size. LogEvent
 * builds the line, and Write makes sure of the folder, rolls the file if needed, opens it on
 * demand and flushes. The stream stays open between events and is closed after a failure or a
 * roll, so the next write opens it again.
 */
#include "platform/desktop/FileAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace platform {

// An empty clock is replaced here, so _clock can be called without a test.
FileAnalytics::FileAnalytics(std::filesystem::path dataDir, std::function<std::string()> clock)
    : _dir(std::move(dataDir)), _clock(clock ? std::move(clock) : std::function(UtcNow)) {}

std::string FileAnalytics::UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder is the part below one second: 1714555800123 ms gives 123. A time before 1970
    // can give a negative remainder, which is printed as 000.
    const long long millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  millis < 0 ? 0 : millis);
    return text;
}

void FileAnalytics::LogEvent(std::string_view name, const Parameters& parameters) {
    nlohmann::ordered_json event;
    event["time"] = _clock();
    event["name"] = std::string(name);
    auto& params = event["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        params[key] = value;
    // Invalid UTF-8 in a name must not lose the event.
    const std::string line =
        event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::string why;
    if (Write(line, &why)) {
        ++_written;
        _failing = false;
        return;
    }
    _out.close();  // opened afresh at the next event
    // While _failing is set, further failures are silent, yet each event still tries to write.
    if (_failing) return;
    _failing = true;
    engine::Log::Error("Analytics events cannot be written to " + file().string() + ": " + why +
                       "; the game goes on without them");
}

bool FileAnalytics::RollIfFull(std::uintmax_t adding, std::string* why) {
    std::error_code ec;
    // With 1048500 bytes in the file, a line of 76 still fits the limit of 1048576 and one of 77
    // rolls it first.
    const std::uintmax_t size = std::filesystem::file_size(file(), ec);
    // A missing file is empty; something that is not a file (a device) is never rolled.
    if (ec || size == 0 || size + adding <= kRollBytes) return true;
    // Closed before the rename, so that the next open creates a new file under the usual name.
    _out.close();
    std::filesystem::rename(file(), rolledFile(), ec);
    if (ec) {
        *why = "cannot roll it over: " + ec.message();
        return false;
    }
    return true;
}

bool FileAnalytics::Write(const std::string& line, std::string* why) {
    // The data folder is the preferences' folder, made private to the user as they make it.
    if (!engine::Preferences::EnsureFolder(_dir, why)) return false;
    if (!RollIfFull(line.size(), why)) return false;
    if (!_out.is_open()) {
        // Cleared so that an old error from elsewhere is not reported as the cause.
        errno = 0;
        _out.open(file(), std::ios::binary | std::ios::app);
        if (!_out) {
            *why = errno ? std::strerror(errno) : "cannot open it";
            return false;
        }
    }
    errno = 0;
    _out.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Without the flush, a failed write could stay in the buffer and the test below would miss it.
    _out.flush();
    if (!_out) {
        *why = errno ? std::strerror(errno) : "the write failed";
        return false;
    }
    return true;
}

}  // namespace platform
