/*
 * Checks how configuration values are loaded: shipped values first, then single members replaced
 * from a file in a data folder, with bad input refused and logged. The loaded values are static
 * and shared by the whole process, so the tests call Load with an empty path to get back to the
 * shipped state. The usual order is to load and note the shipped values, write the override file,
 * start a log capture, load again with the folder, and compare. The capture has to exist before
 * the load whose messages it counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/common/CommonConfigs.h"
#include "support/TempFolder.h"

using services::CommonConfigs;

namespace {

// Gives each test its own data folder and puts the shared configuration back afterwards.
class CommonConfigsTest : public ::testing::Test {
protected:
    CommonConfigsTest() {
        // Many of these tests provoke errors on purpose, so the log's echo is turned off.
        engine::Log::SetEcho(false);
        // The process id keeps test programs running at the same time out of each other's folders.
        dataDir = std::filesystem::temp_directory_path() /
                  ("plozar_configs_" + std::to_string(::getpid()) + "_" +
                   testing_support::CaseFolderName());
        std::filesystem::create_directories(dataDir);
    }
    ~CommonConfigsTest() override {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        // Overrides live in static state, so without this reload they would leak into whichever
        // test runs next.
        CommonConfigs::Load({});
    }
    // Replaces any earlier file. The temporary stream is closed at the end of the statement, so
    // the text is complete on disk before a following Load. Nothing changes in the configuration
    // until that Load.
    void WriteOverride(const std::string& json) {
        std::ofstream(dataDir / CommonConfigs::kFileName) << json;
    }
    std::filesystem::path dataDir;
};

TEST_F(CommonConfigsTest, ShippedValuesHaveTheirFormsAndAreOnlyPlaceholders) {
    engine::Log::Capture capture;
    CommonConfigs::Load({});
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u) << "the shipped file is valid";
    // The sixteen zeros are part of the pattern, so an identifier such as the
    // ca-app-pub-1234567890123456 used in the next test would fail here. Ad units have a slash
    // before the last ten digits, the app id a tilde.
    const std::regex unit(R"(ca-app-pub-0{16}/[0-9]{10})");
    EXPECT_TRUE(std::regex_match(CommonConfigs::Admob_Android_AppId(),
                                 std::regex(R"(ca-app-pub-0{16}~[0-9]{10})")))
        << "app id placeholder: " << CommonConfigs::Admob_Android_AppId();
    EXPECT_TRUE(std::regex_match(CommonConfigs::Admob_Android_RewardViedio(), unit))
        << "rewarded unit placeholder";
    EXPECT_TRUE(std::regex_match(CommonConfigs::Admob_Android_Interstitial(), unit))
        << "interstitial unit placeholder";
    EXPECT_TRUE(std::regex_match(CommonConfigs::Admob_Android_Banner(), unit))
        << "banner unit placeholder";
    // Only the length is checked, not which characters the key holds.
    EXPECT_EQ(CommonConfigs::Umeng_Android_Key().size(), 24u) << "analytics key length";
    EXPECT_NE(CommonConfigs::EmailPath().find("@example."), std::string::npos)
        << "contact address is a placeholder";
}

TEST_F(CommonConfigsTest, DataFolderFileOverridesMemberByMember) {
    WriteOverride(R"({"EmailPath": "team@example.org",
                      "Admob_Android_Banner": "ca-app-pub-1234567890123456/9876543210"})");
    CommonConfigs::Load({});
    // Noted before the override is loaded, as the reference for a member the file does not
    // mention.
    const std::string shippedAppId = CommonConfigs::Admob_Android_AppId();
    CommonConfigs::Load(dataDir);
    EXPECT_EQ(CommonConfigs::EmailPath(), "team@example.org") << "the data folder's value wins";
    EXPECT_EQ(CommonConfigs::Admob_Android_Banner(), "ca-app-pub-1234567890123456/9876543210")
        << "the data folder's value wins";
    EXPECT_EQ(CommonConfigs::Admob_Android_AppId(), shippedAppId)
        << "members the file leaves out keep the shipped value";
}

TEST_F(CommonConfigsTest, ValueOfTheWrongFormIsLoggedAndTheShippedOneKept) {
    CommonConfigs::Load({});
    const std::string shipped = CommonConfigs::Umeng_Android_Key();
    // Two kinds of wrong value: a string that does not have the form of a key, and a number where
    // a string is expected.
    WriteOverride(R"({"Umeng_Android_Key": "NOT-A-KEY", "Admob_Android_AppId": 12})");
    engine::Log::Capture capture;
    CommonConfigs::Load(dataDir);
    EXPECT_EQ(CommonConfigs::Umeng_Android_Key(), shipped) << "a malformed key is not used";
    // A count of exactly 1 covers both directions: the refusal is reported, and it is not reported
    // twice.
    EXPECT_EQ(capture.CountContaining("Umeng_Android_Key"), 1u) << "and is named in the log";
    EXPECT_EQ(capture.CountContaining("Admob_Android_AppId"), 1u) << "a number is no identifier";
}

TEST_F(CommonConfigsTest, OverlongValuesAreRejectedWithoutCrashing) {
    CommonConfigs::Load({});
    const std::string shippedUrl = CommonConfigs::MoreGame_Android_Url();
    const std::string shippedEmail = CommonConfigs::EmailPath();
    // Long enough to exhaust the stack of a recursive pattern matcher, yet far below the size
    // cap of a configuration file.
    const std::string padding(200'000, 'a');
    // The raw strings close and reopen around the padding, which gives an address of 200,008
    // characters and an e-mail address of 200,012. Both begin or end correctly, so their length is
    // what sets them apart.
    WriteOverride(R"({"MoreGame_Android_Url": "https://)" + padding + R"(",
                      "EmailPath": ")" +
                  padding + R"(@example.org"})");
    engine::Log::Capture capture;
    CommonConfigs::Load(dataDir);
    EXPECT_EQ(CommonConfigs::MoreGame_Android_Url(), shippedUrl)
        << "an overlong address is refused";
    EXPECT_EQ(CommonConfigs::EmailPath(), shippedEmail) << "an overlong e-mail address is refused";
    // Two errors also show that loading goes on to the other member after refusing the first.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u) << "one error per refused value";
    // The padding is one repeated letter, so an echo holding 64 of them in a row would be found
    // wherever it was cut from.
    EXPECT_FALSE(capture.Contains(padding.substr(0, 64))) << "the refused value is not echoed";
}

TEST_F(CommonConfigsTest, BackendAddressKeepsItsPathAndTheTimeOutItsRange) {
    CommonConfigs::Load({});
    EXPECT_TRUE(CommonConfigs::Backend_Address().ends_with("/api/main/report/"))
        << "shipped base URL: " << CommonConfigs::Backend_Address();
    EXPECT_TRUE(CommonConfigs::Backend_ProbeUrl().starts_with("http://")) << "a plain HTTP page";
    EXPECT_GE(CommonConfigs::Http_TimeoutSeconds(), 30.0) << "a generous shipped time-out";
    struct Case {
        const char* json;
        bool accepted;
    };
    // An address has to end in /api/main/report/ and may not carry a user name; a port is fine. A
    // time-out has to be a JSON number above 0: 0.25 passes, while 601 is too long and "5" is a
    // string.
    const Case cases[] = {
        {R"({"Backend_Address": "http://127.0.0.1:8080/api/main/report/"})", true},
        {R"({"Backend_Address": "http://host/api/other/"})", false},
        {R"({"Backend_Address": "http://host/api/main/report/extra"})", false},
        {R"({"Backend_Address": "http://user@host/api/main/report/"})", false},
        {R"({"Http_TimeoutSeconds": 0.25})", true},
        {R"({"Http_TimeoutSeconds": 0})", false},
        {R"({"Http_TimeoutSeconds": 601})", false},
        {R"({"Http_TimeoutSeconds": "5"})", false},
    };
    for (const Case& c : cases) {
        // Starts each round from the shipped values, so that one accepted in an earlier round is
        // not taken for the reference.
        CommonConfigs::Load({});
        const std::string shippedAddress = CommonConfigs::Backend_Address();
        const double shippedTimeout = CommonConfigs::Http_TimeoutSeconds();
        WriteOverride(c.json);
        engine::Log::Capture capture;
        CommonConfigs::Load(dataDir);
        // A case sets only one of the two members, so a difference in either shows that its value
        // was taken. This needs accepted values that differ from the shipped ones: 0.25 does, as
        // the shipped time-out was checked to be at least 30.
        const bool changed = CommonConfigs::Backend_Address() != shippedAddress ||
                             CommonConfigs::Http_TimeoutSeconds() != shippedTimeout;
        EXPECT_EQ(changed, c.accepted) << c.json;
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.accepted ? 0u : 1u)
            << "a refused value is logged: " << c.json;
    }
}

// A member name is the data file's own text: its warning shows a short excerpt with control
// characters escaped, so a name cannot forge a log line or flood the log.
TEST_F(CommonConfigsTest, UnknownMemberNamesAreEchoedAsShortVisibleExcerpts) {
    struct Case {
        const char* name;
        std::string member;
        std::string shown;  // what the warning must hold
    };
    // The doubled backslashes in the expected texts are single visible ones: a newline has to
    // appear as a backslash and an n. The 5000-byte name is cut to 64 letters, followed by dots
    // and its full size.
    const Case cases[] = {
        {"a plain name", "Admob_iOS_Banner", "unknown member 'Admob_iOS_Banner'"},
        {"a newline that would start a forged line", "x\nError: forged",
         "unknown member 'x\\nError: forged'"},
        {"a carriage return and an escape byte", "a\rb\x1B[2J", "'a\\rb\\x1B[2J'"},
        {"a name of 5000 bytes", std::string(5000, 'n'),
         "'" + std::string(64, 'n') + "...' (5000 bytes)"},
    };
    for (const Case& c : cases) {
        // Building the file through the JSON library escapes the control characters, so the file
        // stays valid and the loader gets the real bytes back when it parses the name.
        WriteOverride(nlohmann::json{{c.member, "value"}}.dump());
        // A new capture in each round keeps the earlier rounds' warnings out of the count.
        engine::Log::Capture capture;
        CommonConfigs::Load(dataDir);
        // This has to stop the test on failure, because back() below needs at least one line.
        ASSERT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << c.name << ": one warning";
        const std::string& line = capture.lines().back().text;
        EXPECT_NE(line.find(c.shown), std::string::npos)
            << c.name << ": logged " << line.substr(0, 200);
        EXPECT_EQ(line.find_first_of("\n\r\x1B"), std::string::npos)
            << c.name << ": no control character reaches the log";
        // The folder's path length is added because it differs between machines. The limit is
        // still far below 5000, so an uncut name would exceed it.
        EXPECT_LT(line.size(), 64u + 200u + dataDir.string().size())
            << c.name << ": the echo is capped";
    }
}

TEST_F(CommonConfigsTest, BrokenDataFolderFileIsIgnoredWithOneError) {
    WriteOverride("{ not json");
    engine::Log::Capture capture;
    CommonConfigs::Load(dataDir);
    // The load reports the file once as a whole and leaves the configuration usable.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "one error for the broken file";
    EXPECT_FALSE(CommonConfigs::EmailPath().empty()) << "the shipped values stay";
}

}  // namespace
