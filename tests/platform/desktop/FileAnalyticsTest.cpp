/*
 * Tests the analytics service that appends events to a file as JSON lines: the form of a line,
 * appending by a later service, rolling over a full file, and failed writes. The services work on
 * real files in a temporary folder, and the tests read those files back while the service is still
 * alive. Where the text or size of a line matters, a function returning a fixed time is passed as
 * the second constructor argument. Failures are produced by the file system itself, and the log
 * capture then shows how often they are reported.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/desktop/FileAnalytics.h"

using platform::FileAnalytics;

namespace {

// The folder has to start empty: events are appended, so a file left from an earlier run with the
// same process id would upset the line counts.
std::filesystem::path FreshFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("plozar-analytics-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty list, because the first getline fails at once. A
// missing file therefore shows up as a wrong count and not as an exception.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

}  // namespace

// One JSON line per event, readable as soon as it is logged, appended to what earlier runs wrote.
TEST(FileAnalytics, EachEventIsOneJsonLineAppendedAndFlushedAtOnce) {
    engine::Log::SetEcho(false);
    const auto dir = FreshFolder("lines");
    const auto data = dir / "data";  // created on the first event
    {
        // The block ends the first service before the second begins, like two runs of the game.
        // The count is taken inside it, so lines still held in a buffer until destruction would be
        // missed.
        FileAnalytics first(data);
        first.LogEvent(platform::Analytics::kEventLogin);
        ASSERT_EQ(Lines(first.file()).size(), 1u) << "on disk before the service goes";
    }
    FileAnalytics second(data, [] { return std::string("2024-05-01T09:30:00.000Z"); });
    second.LogEvent("插屏完成", {{"placement", "menu"}});
    const auto lines = Lines(second.file());
    ASSERT_EQ(lines.size(), 2u) << "a later run appends";

    const auto login = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(login["name"], "login") << "the event's name";
    EXPECT_TRUE(login["parameters"].is_object() && login["parameters"].empty())
        << "an event without parameters has an empty object";
    EXPECT_TRUE(std::regex_match(login["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << "the time is UTC with milliseconds: " << login["time"];
    // Compared as text, because parsing would lose what is being checked: nlohmann::json sorts its
    // members by name, and an escaped name would read the same as one written in plain UTF-8.
    EXPECT_EQ(
        lines[1],
        R"({"time":"2024-05-01T09:30:00.000Z","name":"插屏完成","parameters":{"placement":"menu"}})")
        << "the line holds the time, the name and the parameters, in that order";
    EXPECT_EQ(second.written(), 1u) << "the second service counts only what it wrote";
    std::filesystem::remove_all(dir);
}

// Past 1 MiB the file becomes analytics.1.jsonl (replacing an older one) and a new file begins.
TEST(FileAnalytics, AFullFileIsRolledOverToTheFirstSpare) {
    engine::Log::SetEcho(false);
    const auto dir = FreshFolder("roll");
    FileAnalytics analytics(dir, [] { return std::string("t"); });
    std::ofstream(analytics.rolledFile()) << "an older spare\n";
    // With its newline the file is kRollBytes - 19 bytes, still under the limit. The event's line
    // is longer than 19 bytes, so the file must be rolled before the write, with the size of the
    // new line taken into account. The spare then holds exactly the filler and its newline, and
    // nothing of the event.
    const std::string filler(FileAnalytics::kRollBytes - 20, 'x');
    std::ofstream(analytics.file()) << filler << "\n";

    analytics.LogEvent("激励视频完成");
    EXPECT_EQ(std::filesystem::file_size(analytics.rolledFile()), filler.size() + 1)
        << "the full file became the spare";
    const auto lines = Lines(analytics.file());
    ASSERT_EQ(lines.size(), 1u) << "the event starts a new file";
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "激励视频完成")
        << "the new file holds the event";

    analytics.LogEvent("login");
    EXPECT_EQ(Lines(analytics.file()).size(), 2u) << "a small file is not rolled";
    EXPECT_EQ(std::filesystem::file_size(analytics.rolledFile()), filler.size() + 1)
        << "the spare stays until the next roll";
    std::filesystem::remove_all(dir);
}

// A file that cannot be written is one error line, however many events follow; play goes on, and
// a later outage after the file works again is told again.
TEST(FileAnalytics, AWriteFailureIsLoggedOnceAndTheGameGoesOn) {
    engine::Log::SetEcho(false);
    const auto dir = FreshFolder("fail");
    std::ofstream(dir / "blocker") << "a file where the data folder should be\n";
    // The two cases fail at different steps. In the first, a path leads through a regular file, so
    // no folder can be made. In the second, opening succeeds and only the written bytes are
    // refused, so checking the open alone would miss it.
    const struct {
        const char* what;
        std::filesystem::path data;
        std::function<void(const std::filesystem::path&)> setUp;
    } cases[] = {
        {"the folder cannot be made", dir / "blocker" / "data", nullptr},
        {"the disk is full", dir / "full",
         [](const std::filesystem::path& data) {
             std::filesystem::create_directories(data);
             // On Linux /dev/full accepts being opened and answers each write with "no space
             // left". The link puts it where the service expects its own file.
             std::filesystem::create_symlink("/dev/full", data / FileAnalytics::kFileName);
         }},
    };
    for (const auto& c : cases) {
        if (c.setUp) c.setUp(c.data);
        FileAnalytics analytics(c.data);
        engine::Log::Capture capture;
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 5; ++i)
            EXPECT_NO_THROW(analytics.LogEvent("login")) << "a failed write never stops play";
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "one error for five failed writes";
        EXPECT_TRUE(capture.Contains("Analytics events cannot be written"))
            << "the error says what failed";
        EXPECT_EQ(analytics.written(), 0u) << "nothing counted as written";
    }

    // Recovery, then a new outage.
    const auto data = dir / "flaky";
    FileAnalytics analytics(data);
    engine::Log::Capture capture;
    // A regular file at the folder's path causes the first outage. Once it is removed, the next
    // event must make the folder and be written, which also ends the outage.
    std::ofstream(dir / "flaky") << "in the way\n";
    analytics.LogEvent("login");
    std::filesystem::remove(dir / "flaky");
    analytics.LogEvent("login");
    EXPECT_EQ(analytics.written(), 1u) << "written once the folder can be made";
    // The folder goes while the service is alive, and a file takes its place. The next event fails
    // only if the path is opened afresh; a write through a file still held open would succeed on a
    // POSIX system.
    std::filesystem::remove_all(data);
    std::ofstream(dir / "flaky") << "in the way again\n";
    analytics.LogEvent("login");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u) << "each outage is told once";
    std::filesystem::remove_all(dir);
}
