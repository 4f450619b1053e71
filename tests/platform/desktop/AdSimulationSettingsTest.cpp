/*
 * Checks how the settings for simulated ads are read: the shipped values come first, a file in a
 * data folder is laid over them, and bad or unknown members are reported in the log. The first
 * test goes through Load with a real file in a temporary folder, while the others hand JSON text
 * straight to Apply on a default object. The assertions count errors and warnings, so a log
 * capture has to be open before the text is read. What the log says and which values survive are
 * checked together, because a rejected value must leave the earlier one in place.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "platform/desktop/AdSimulationSettings.h"

using platform::AdKind;
using platform::AdSimulationSettings;

namespace {

// The process id in the name keeps test runs that go on at the same time out of each other's
// folders. Within one process the name alone tells folders apart, so two tests must not pass the
// same one.
std::filesystem::path FreshFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("plozar-adsettings-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// The shipped file is read, and the data folder's file overrides only the members it names.
TEST(AdSimulationSettings, TheDataFolderOverridesTheShippedSettingsMemberByMember) {
    engine::Log::SetEcho(false);
    engine::Log::Capture capture;
    // Loaded with an empty folder path to get a baseline. The later checks compare with it instead
    // of with fixed numbers, so they hold when the shipped values change.
    const AdSimulationSettings shipped = AdSimulationSettings::Load({});
    EXPECT_EQ(capture.Count(engine::LogLevel::Error) + capture.Count(engine::LogLevel::Warning), 0u)
        << "the shipped settings are well formed";
    for (AdKind kind : platform::kAdKinds)
        EXPECT_EQ(shipped.fillOf(kind), 1.0) << "every kind fills as shipped";

    const auto dir = FreshFolder("override");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load reads the file. Inside "fill" it names two kinds and leaves out the interstitial, and
    // inside "reward" it leaves out the type, to show that nested objects are also merged member
    // by member.
    std::ofstream(dir / AdSimulationSettings::kFileName)
        << R"({"loadDelay": 0.25, "fill": {"rewarded": "never", "banner": 0.3},
              "reward": {"amount": 5}})";
    const AdSimulationSettings s = AdSimulationSettings::Load(dir);
    EXPECT_EQ(s.loadDelay, 0.25) << "the file's load delay";
    EXPECT_EQ(s.initDelay, shipped.initDelay) << "what the file leaves out stays as shipped";
    EXPECT_EQ(s.closeDelay, shipped.closeDelay) << "what the file leaves out stays as shipped";
    EXPECT_EQ(s.fillOf(AdKind::Rewarded), 0.0) << "never fills as 0";
    EXPECT_EQ(s.fillOf(AdKind::Banner), 0.3) << "a fill given as a number";
    EXPECT_EQ(s.fillOf(AdKind::Interstitial), shipped.fillOf(AdKind::Interstitial))
        << "the kind the file leaves out stays as shipped";
    EXPECT_EQ(s.rewardAmount, 5.0) << "the file's reward amount";
    EXPECT_EQ(s.rewardType, shipped.rewardType)
        << "the reward type the file leaves out stays as shipped";
    std::filesystem::remove_all(dir);
}

TEST(AdSimulationSettings, AValueOfTheWrongFormIsLoggedAndTheEarlierOneKept) {
    engine::Log::SetEcho(false);
    // Each line is a fragment to look for in the logged error. The numbers sit just outside the
    // limits: -1 and 601 for delays of 0 to 600 seconds, 1.5 for a fill that is a chance up to 1.
    // The last two texts, an array and a cut-off object, must end in the same message.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {R"({"initDelay": -1})", "\"initDelay\" must be a number of seconds from 0 to 600"},
        {R"({"closeDelay": 601})", "\"closeDelay\" must be"},
        {R"({"loadDelay": "soon"})", "\"loadDelay\" must be"},
        {R"({"fill": {"banner": 1.5}})", "\"fill.banner\" must be \"always\", \"never\""},
        {R"({"fill": {"interstitial": "sometimes"}})", "\"fill.interstitial\" must be"},
        {R"({"fill": "always"})", "\"fill\" must be an object"},
        {R"({"reward": {"amount": -2}})", "\"reward.amount\" must be"},
        {R"({"reward": {"type": ""}})", "\"reward.type\" must be"},
        {R"([1, 2])", "are not a JSON object"},
        {R"({"initDelay": )", "are not a JSON object"},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps one case from affecting the next, and the copy lets all
        // six fields be compared, not just the one the text names.
        AdSimulationSettings s;
        const AdSimulationSettings before = s;
        engine::Log::Capture capture;
        SCOPED_TRACE(c.text);
        s.Apply(c.text, "test");
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "a bad value is one error";
        EXPECT_TRUE(capture.Contains(c.line)) << "the error says what is wanted: " << c.line;
        EXPECT_EQ(s.initDelay, before.initDelay) << "the earlier init delay is kept";
        EXPECT_EQ(s.loadDelay, before.loadDelay) << "the earlier load delay is kept";
        EXPECT_EQ(s.closeDelay, before.closeDelay) << "the earlier close delay is kept";
        EXPECT_EQ(s.fill, before.fill) << "the earlier fills are kept";
        EXPECT_EQ(s.rewardAmount, before.rewardAmount) << "the earlier reward amount is kept";
        EXPECT_EQ(s.rewardType, before.rewardType) << "the earlier reward type is kept";
    }
    AdSimulationSettings s;
    engine::Log::Capture capture;
    // The two unknown names, one at the top and one under "fill", give the two warnings. The good
    // member stands after them in the text, so this also shows that an unknown name does not stop
    // the rest from being applied.
    s.Apply(R"({"fillRate": 1, "fill": {"video": "never"}, "initDelay": 2})", "test");
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u) << "unknown members are named";
    EXPECT_EQ(s.initDelay, 2.0) << "and the good members still count";
}

// Unknown member names come from the data folder's file: each warning shows a short excerpt with
// control characters escaped, whatever the level of the member.
TEST(AdSimulationSettings, UnknownMemberNamesAreEchoedAsShortVisibleExcerpts) {
    engine::Log::SetEcho(false);
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"a newline at the top", R"({"fillRate\nError: forged": 1})",
         "unknown member 'fillRate\\nError: forged'"},
        {"a control byte under fill", R"({"fill": {"vid\u0007eo": "never"}})",
         "unknown member 'fill.vid\\x07eo'"},
        {"a long name under reward", R"({"reward": {")" + std::string(3000, 'r') + R"(": 1}})",
         "'reward." + std::string(57, 'r') + "...' (3007 bytes)"},
    };
    for (const Case& c : cases) {
        AdSimulationSettings s;
        engine::Log::Capture capture;
        s.Apply(c.text, "test");
        // This has to be an ASSERT: the next line takes the last captured line, which does not
        // exist if nothing was logged.
        ASSERT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << c.name << ": one warning";
        const std::string& line = capture.lines().back().text;
        EXPECT_NE(line.find(c.shown), std::string::npos)
            << c.name << ": logged " << line.substr(0, 200);
        EXPECT_EQ(line.find_first_of("\n\a"), std::string::npos)
            << c.name << ": no control character reaches the log";
        EXPECT_LT(line.size(), 160u) << c.name << ": the echo is capped";
    }
}
