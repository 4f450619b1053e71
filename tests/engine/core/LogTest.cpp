/*
 * Checks that a line of any level is stored and captured, while the echo level decides whether it
 * also appears on stderr. The settings belong to Log as a whole rather than to an object, so the
 * test turns echo on first and ends by setting the level to Info.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogLevel;

namespace {

// What one line at that level prints on stderr while echo is on.
std::string Echoed(LogLevel level, const std::string& text) {
    // googletest allows one stderr capture at a time, so each call opens and closes its own around
    // a single write.
    testing::internal::CaptureStderr();
    Log::Write(level, text);
    return testing::internal::GetCapturedStderr();
}

}  // namespace

// Debug lines are kept and captured like any other, but reach the console only when asked.
TEST(Log, DebugLinesStayOffTheConsoleUnlessAsked) {
    Log::SetEcho(true);
    struct Case {
        LogLevel level;
        const char* name;
        bool echoedByDefault;
    };
    const Case cases[] = {
        {LogLevel::Debug, "debug", false},
        {LogLevel::Info, "info", true},
        {LogLevel::Warning, "warning", true},
        {LogLevel::Error, "error", true},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(engine::LogLevelName(c.level), c.name)
            << "the level's name as the console shows it";
        // A new capture for each level holds just the line written below. Log::Lines() goes on
        // growing across the cases, so there only the last entry is compared.
        Log::Capture capture;
        const std::string text = std::string("a line at ") + c.name;
        const std::string out = Echoed(c.level, text);
        EXPECT_EQ(out, c.echoedByDefault ? "[" + std::string(c.name) + "] " + text + "\n" : "")
            << c.name << " on the console by default";
        ASSERT_EQ(capture.lines().size(), 1u) << c.name << " is captured";
        EXPECT_EQ(capture.Count(c.level), 1u) << "one line at its own level: " << c.name;
        ASSERT_FALSE(Log::Lines().empty()) << "every level is kept for the dump: " << c.name;
        EXPECT_EQ(Log::Lines().back().text, text) << c.name << " is kept for the dump";
    }
    Log::SetEchoLevel(LogLevel::Debug);
    EXPECT_EQ(Echoed(LogLevel::Debug, "asked for"), "[debug] asked for\n") << "when asked";
    // The level is a threshold: Info lies below Warning and is hidden, while Warning itself still
    // passes.
    Log::SetEchoLevel(LogLevel::Warning);
    EXPECT_EQ(Echoed(LogLevel::Info, "quiet"), "") << "a higher echo level hides info too";
    EXPECT_EQ(Echoed(LogLevel::Warning, "loud"), "[warning] loud\n")
        << "a warning still reaches the console at the warning level";
    // Tests that run later in the same process would otherwise find info lines hidden.
    Log::SetEchoLevel(LogLevel::Info);
}
