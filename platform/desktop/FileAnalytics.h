#pragma once
// FileAnalytics: the desktop's analytics service. Each event is one JSON line, {"time", "name",
// "parameters"}, appended to analytics.jsonl in the data folder and flushed at once, so a crash
// loses no event that was logged. Past 1 MiB the file is rolled over to analytics.1.jsonl
// (replacing an older one), so the folder never holds more than about 2 MiB of events. A file
// that cannot be written is logged once, until a write succeeds again; the game goes on either
// way.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/analytics/Analytics.h"

namespace platform {

class FileAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRolledFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t kRollBytes = 1024 * 1024;

    // The clock gives the event's time as text; the default writes UTC with milliseconds.
    explicit FileAnalytics(std::filesystem::path dataDir,
                           std::function<std::string()> clock = nullptr);

    using Analytics::LogEvent;
    void LogEvent(std::string_view name, const Parameters& parameters) override;

    std::filesystem::path file() const { return _dir / kFileName; }
    std::filesystem::path rolledFile() const { return _dir / kRolledFileName; }
    // Events that reached the file.
    std::uint64_t written() const { return _written; }

    // The folder's trouble was already said (by the preferences store, which shares it): the
    // first failed write stays quiet, a later one after a success is logged again.
    void SetFolderFailureReported() { _failing = true; }

    // "2024-05-01T09:30:00.123Z"
    static std::string UtcNow();

private:
    bool Write(const std::string& line, std::string* why);
    bool RollIfFull(std::uintmax_t adding, std::string* why);

    std::filesystem::path _dir;
    std::function<std::string()> _clock;
    std::ofstream _out;
    std::uint64_t _written = 0;
    bool _failing = false;
};

}  // namespace platform
