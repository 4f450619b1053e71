/*
 * Sends each log line to three places: stderr when the echo settings let it through, the
 * process-wide list of kept lines, and each live capture. The four level helpers all go through
 * Write, and all of them share the one state that State() builds on first use. Captures enter
 * themselves in that state when constructed and leave it when destroyed, so Write can append to
 * them directly.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::size_t dropped = 0;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    // Not owned: the pointers stay valid because each capture removes itself in its destructor.
    std::vector<Log::Capture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the four levels.
    return "info";
}

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.echo && level >= s.echoLevel) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    // At 100000 kept lines, the next write first drops 10000, leaving 90001 once the new line is
    // in.
    if (s.lines.size() >= kMaxKeptLines) {
        // Drop the oldest tenth at once so that trimming stays rare.
        const std::size_t drop = kMaxKeptLines / 10;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        s.dropped += drop;
    }
    s.lines.push_back({level, std::string(text)});
    // Each capture gets its own copy, so trimming or Clear never takes lines away from it.
    for (Capture* c : s.captures)
        c->_lines.push_back({level, std::string(text)});
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
std::size_t Log::DroppedCount() {
    return State().dropped;
}

void Log::Clear() {
    State().lines.clear();
    State().dropped = 0;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

void Log::SetEchoLevel(LogLevel lowest) {
    State().echoLevel = lowest;
}

Log::Capture::Capture() {
    State().captures.push_back(this);
}

Log::Capture::~Capture() {
    auto& caps = State().captures;
    caps.erase(std::remove(caps.begin(), caps.end(), this), caps.end());
}

// An empty fragment matches every line, so it tells only whether anything was captured.
bool Log::Capture::Contains(std::string_view fragment) const {
    return CountContaining(fragment) > 0;
}

std::size_t Log::Capture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        _lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::size_t Log::Capture::CountContaining(std::string_view fragment) const {
    return static_cast<std::size_t>(std::count_if(
        _lines.begin(), _lines.end(),
        [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; }));
}

}  // namespace engine
