#pragma once
// The engine's log: plain lines at four levels. Lines from info up also go to stderr (debug lines
// only when the echo level is lowered: they are chatter such as a vibration per shot), and every
// line is kept so that a dump can list them and a test can read what a step logged. Process-wide
// on purpose: every layer logs, and a log that had to be passed around would be skipped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Every line since start (or the last Clear), oldest first; capped so a long soak cannot grow
    // without end (the oldest lines are dropped and counted).
    static const std::vector<LogLine>& Lines();
    static std::size_t DroppedCount();
    static void Clear();
    // Tests silence stderr to keep their output readable; the lines are still kept.
    static void SetEcho(bool echo);
    // The lowest level that goes to stderr while echo is on; Info unless changed.
    static void SetEchoLevel(LogLevel lowest);

    // Collects the lines written while it lives (nested captures each see every line).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogLine>& lines() const { return _lines; }
        bool Contains(std::string_view fragment) const;
        std::size_t Count(LogLevel level) const;
        std::size_t CountContaining(std::string_view fragment) const;

    private:
        friend class Log;
        std::vector<LogLine> _lines;
    };

    static constexpr std::size_t kMaxKeptLines = 100000;
};

}  // namespace engine
