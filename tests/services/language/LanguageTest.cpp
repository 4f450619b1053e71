/*
 * Checks how a key and the device language lead to one text, and what is logged when the key or
 * the table is at fault. A test first writes its table with UseTable, then may name the device
 * language by override or through the environment. The table is loaded by the first lookup or by
 * LoadAllLanguage, so it must be in place before that. Log::Capture records the messages
 * meanwhile, and the malformed tables run as a parameterised suite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "LanguageFixture.h"
#include "engine/core/Log.h"
#include "engine/locale/SystemLanguage.h"
#include "services/language/Language.h"

using engine::Log;
using engine::LogLevel;
using engine::SystemLanguage;
using services::Language;

namespace {

// Every column says its own name, so a lookup shows which column the device language chose.
constexpr const char* kColumnsTable = R"([
  {"key": "Start", "chinese": "chinese", "english": "english",
   "traditionalChinese": "traditionalChinese", "japanese": "japanese",
   "portuguese": "portuguese", "spanish": "spanish", "russian": "russian", "french": "french",
   "arabic": "arabic", "german": "german", "thai": "thai"},
  {"key": "Escaped", "english": "line\nbreak, tab\t, \"quoted\" inside"},
  {"key": "EnglishOnly", "english": "only english"}
])";

class LanguageTest : public services_test::LanguageFixture {};

TEST_F(LanguageTest, DeviceLanguagePicksItsColumn) {
    UseTable(kColumnsTable);
    // The counter may already stand above zero, so its growth is compared and not its value.
    const std::size_t loadsBefore = Language::loadCount();
    struct Case {
        const char* tag;
        const char* column;
    };
    const Case cases[] = {
        {"ko", "english"},                     // outside the table
        {"ko_KR.UTF-8", "english"},            // outside the table, POSIX spelling
        {"en_GB", "english"},                  //
        {"zh", "chinese"},                     // Chinese with no script
        {"zh-Hans", "chinese"},                // simplified by script
        {"zh_CN.UTF-8", "chinese"},            // simplified by region
        {"zh-SG", "chinese"},                  //
        {"zh-Hant", "traditionalChinese"},     // traditional by script
        {"zh_TW", "traditionalChinese"},       // traditional by region
        {"zh-HK", "traditionalChinese"},       //
        {"zh_MO", "traditionalChinese"},       //
        {"zh-Hant-CN", "traditionalChinese"},  // the script outweighs the region
        {"zh-Hans-TW", "chinese"},             //
        {"ja_JP", "japanese"},                 //
        {"pt-BR", "portuguese"},               //
        {"es_MX", "spanish"},                  //
        {"ru", "russian"},                     //
        {"fr_CA", "french"},                   //
        {"ar_EG", "arabic"},                   //
        {"de-AT", "german"},                   //
        {"th_TH", "thai"},                     //
    };
    Log::Capture capture;
    for (const Case& c : cases) {
        // The table stays loaded while the tag changes. If the language were remembered from the
        // first lookup, the first three rows would still pass, as they expect English, and zh
        // would fail.
        SystemLanguage::SetOverride(c.tag);
        EXPECT_EQ(Language::GetNativeLanguage("Start"), c.column) << "device language " << c.tag;
    }
    EXPECT_EQ(Language::loadCount() - loadsBefore, 1u)
        << "the table is read once, the language on every lookup";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "a well-formed table logs nothing";
}

TEST_F(LanguageTest, DeviceLanguageFollowsTheEnvironmentWithoutOverride) {
    UseTable(kColumnsTable);
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The first three variables can outrank LANG under the gettext rules, so a value left in one
    // of them could hide the LANG set below.
    Saved saved[] = {{"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) s.value = v;
        unsetenv(s.name);
    }
    setenv("LANG", "fr_FR.UTF-8", 1);
    const std::string french = Language::GetNativeLanguage("Start");
    setenv("LANG", "de_DE.UTF-8", 1);
    const std::string german = Language::GetNativeLanguage("Start");
    unsetenv("LANG");
    const std::string none = Language::GetNativeLanguage("Start");
    // Restored before the results are checked, since the environment is shared with the tests that
    // follow.
    for (const Saved& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
    EXPECT_EQ(french, "french") << "LANG names the device language";
    EXPECT_EQ(german, "german") << "a changed LANG is seen at the next lookup";
    EXPECT_EQ(none, "english") << "no language at all reads as English";
}

TEST_F(LanguageTest, EscapesInTheTableReachTheScreenAsWritten) {
    UseTable(kColumnsTable);
    SystemLanguage::SetOverride("en");
    // The table is a raw string, so its JSON holds a backslash followed by n. The doubled
    // backslashes here spell those same characters: the lookup returns the text between the quotes
    // without decoding it.
    EXPECT_EQ(Language::GetNativeLanguage("Escaped"), "line\\nbreak, tab\\t, \\\"quoted\\\" inside")
        << "an escaped line break shows a backslash and n, not a line break";
}

TEST_F(LanguageTest, MissingColumnShowsEmptyWithoutMessage) {
    UseTable(kColumnsTable);
    SystemLanguage::SetOverride("ja");
    // Capture starts before the first lookup and so covers the load too: rows with columns left
    // out cause no message there either.
    Log::Capture capture;
    EXPECT_EQ(Language::GetNativeLanguage("EnglishOnly"), "") << "the row has no Japanese text";
    EXPECT_TRUE(capture.lines().empty()) << "a missing column is not an error";
}

TEST_F(LanguageTest, MissingKeyIsLoggedOnEveryLookup) {
    UseTable(kColumnsTable);
    Log::Capture capture;
    // Repeats one lookup as a label redrawn on each frame would; the two counts below agree only
    // if no other error joins these three.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Language::GetNativeLanguage("start"), "") << "keys are case-sensitive";
    EXPECT_EQ(capture.CountContaining("没有这个key：start"), 3u) << "one error per lookup";
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u) << "and nothing else";
}

TEST_F(LanguageTest, EmptyTableIsReadOnceAndEveryKeyIsMissing) {
    UseTable("[]");
    // Two lookups with one load show that an empty table is not taken for one still to be loaded.
    const std::size_t loadsBefore = Language::loadCount();
    Log::Capture capture;
    EXPECT_EQ(Language::GetNativeLanguage("Start"), "") << "an empty table has no texts";
    EXPECT_EQ(Language::GetNativeLanguage("Continue"), "") << "an empty table has no texts";
    EXPECT_EQ(Language::loadCount() - loadsBefore, 1u) << "an empty table still counts as loaded";
    EXPECT_EQ(capture.CountContaining("没有这个key："), 2u) << "each lookup reports its key";
}

// One broken table with the single error it must cause. usableKey is null where nothing can be
// read from the table, as with a root object or text that is not JSON.
struct MalformedCase {
    const char* name;
    const char* json;
    const char* fault;      // part of the one error line
    const char* usableKey;  // a key that must still read, or null
    const char* usableText;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MalformedTableTest : public services_test::LanguageFixture,
                           public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedTableTest, OneErrorNamesTheFaultAndUsableRowsStay) {
    const MalformedCase& c = GetParam();
    UseTable(c.json);
    SystemLanguage::SetOverride("en");
    Log::Capture capture;
    // Loading is called directly so that the error count is taken before a lookup can add a
    // message of its own.
    Language::LoadAllLanguage();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << c.name << ": one error line for the table";
    EXPECT_TRUE(capture.Contains(c.fault)) << c.name << ": the line names what is wrong";
    if (c.usableKey) {
        EXPECT_EQ(Language::GetNativeLanguage(c.usableKey), c.usableText)
            << c.name << ": the well-formed rows are used";
    }
}

// Rows are counted from 0 in the messages. A bad row or column costs only itself: RepeatedKey
// keeps the first text, and MisspeltColumn ignores English but still reads english from that row.
// The last argument turns the case name into the test name, so it must be a valid GoogleTest name
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Tables, MalformedTableTest,
    ::testing::Values(
        MalformedCase{"RootObject", R"({"key": "Start", "english": "Go"})", "not an array", nullptr,
                      nullptr},
        MalformedCase{"NotJson", R"([{"key": "Start", )", "not valid JSON", nullptr, nullptr},
        MalformedCase{"RowNotObject", R"(["Start", {"key": "Go", "english": "Go!"}])",
                      "row 0 is not an object", "Go", "Go!"},
        MalformedCase{
            "RepeatedKey",
            R"([{"key": "Start", "english": "first"}, {"key": "Start", "english": "second"}])",
            "repeats the key \"Start\"", "Start", "first"},
        MalformedCase{"RowWithoutKey", R"([{"english": "lost"}, {"key": "Go", "english": "Go!"}])",
                      "row 0 has no \"key\"", "Go", "Go!"},
        MalformedCase{"MisspeltColumn", R"([{"key": "Go", "English": "x", "english": "Go!"}])",
                      "unknown column \"English\"", "Go", "Go!"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

}  // namespace
