/*
 * Drives the preferences store against real files: tests build a Preferences on a folder, often
 * after planting or spoiling the file it reads, and then look at memory, the disk and the captured
 * log. Values that must have reached the disk are read through a second Preferences on the same
 * folder, since the first could answer from memory alone. A Log::Capture is made before the step
 * it observes, so its counts cover what happens from there on. The fixture hands out a fresh _dir
 * per test, which is why file counts can be exact.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "PrefsFolder.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Preferences;
using prefs_testing::PreferencesTest;

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    {
        // No Flush is called here, so the values have to be on disk once this scope ends and the
        // first store is destroyed. Without the scope two stores would be open on one folder.
        Preferences prefs(_dir);
        prefs.SetInt("Score", 120);
        prefs.SetString("Memento", "{\"score\":\"5\"}");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
    }
    Preferences again(_dir);
    EXPECT_EQ(again.GetInt("Score"), 120) << "the score written before the reopen";
    EXPECT_EQ(again.GetString("Memento"), "{\"score\":\"5\"}")
        << "a string that holds JSON comes back as written";
    EXPECT_FALSE(again.HasKey("Gone")) << "a deleted key must stay deleted on disk";
    EXPECT_EQ(again.GetInt("Missing", 7), 7) << "a missing number falls back";
    // The fallback covers a wrong type as well as a missing key: "Memento" exists but holds a
    // string, so the int read gives 3.
    EXPECT_EQ(again.GetInt("Memento", 3), 3) << "a string key read as int falls back";
}

struct BrokenStoreCase {
    const char* name;
    std::string text;
    // GoogleTest finds this by argument-dependent lookup and prints the short name for a
    // parameter. Without it the report would show the parameter's raw bytes.
    friend void PrintTo(const BrokenStoreCase& c, std::ostream* os) { *os << c.name; }
};

// PreferencesTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class BrokenStore : public PreferencesTest,
                    public ::testing::WithParamInterface<BrokenStoreCase> {};

TEST_P(BrokenStore, IsSetAsideAndTheGameStartsFromDefaults) {
    WriteStore(GetParam().text);
    // The capture has to exist before the constructor runs, because the store is read, set aside
    // and logged there.
    Log::Capture capture;
    Preferences prefs(_dir);
    EXPECT_TRUE(prefs.values().empty()) << "defaults after an unreadable store";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "logged exactly once";
    EXPECT_EQ(CountAsideFiles(), 1) << "the unreadable file is kept under a new name";
    prefs.SetInt("Score", 9);
    ASSERT_TRUE(prefs.Flush()) << "the store is written again";
    // Still one after a successful Flush: the new store takes the normal file name, which the
    // set-aside file no longer holds.
    EXPECT_EQ(CountAsideFiles(), 1) << "the set-aside copy is never overwritten";
    EXPECT_EQ(Preferences(_dir).GetInt("Score"), 9)
        << "the store written after the set-aside copy is read back";
}

// Each text breaks one or more rules of the store, which is a flat object of 32-bit integers and
// strings. 2147483648 is one past the largest int and -2147483649 one below the smallest, while
// 18446744073709551614 fits an unsigned 64-bit integer but not a signed one. "TooLarge" is
// well-formed JSON with a plain string value, 1048576 characters plus 15 around them, so its size
// alone gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Prefs, BrokenStore,
    ::testing::Values(
        BrokenStoreCase{"NotJson", "this is not json"},
        BrokenStoreCase{"Truncated", "{\"Score\": 12"}, BrokenStoreCase{"Array", "[1, 2, 3]"},
        BrokenStoreCase{"NestedValue", "{\"Score\": {\"a\": 1}}"},
        BrokenStoreCase{"FloatValue", "{\"Score\": 1.5}"},
        BrokenStoreCase{"IntegerPast64BitsSigned", "{\"Score\": 18446744073709551614}"},
        BrokenStoreCase{"IntegerPast32Bits", "{\"Score\": 2147483648}"},
        BrokenStoreCase{"IntegerBelow32Bits", "{\"Score\": -2147483649}"},
        BrokenStoreCase{"TooDeep", std::string(65, '[') + std::string(65, ']')},
        BrokenStoreCase{"TooLarge", "{\"Memento\": \"" + std::string(1024 * 1024, 'x') + "\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line that sets a store aside says what is wrong with it.
TEST_F(PreferencesTest, AnUnreadableValueIsNamedWithItsReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{\"Score\": 18446744073709551614}", "'Score' is an integer outside the 32-bit range"},
        {"{\"Score\": -2147483649}", "'Score' is an integer outside the 32-bit range"},
        {"{\"Best\": 1.5}", "'Best' is neither an integer nor a string"},
        {"{\"Sound\": true}", "'Sound' is neither an integer nor a string"},
    };
    for (const auto& c : cases) {
        WriteStore(c.text);
        // A new capture for each round: the first two cases share a reason, so a line left over
        // from the round before could otherwise satisfy the check.
        Log::Capture capture;
        Preferences prefs(_dir);
        EXPECT_TRUE(capture.Contains(c.reason))
            << "the error line names the key and the reason: " << c.text;
        EXPECT_TRUE(prefs.values().empty()) << "an unreadable store gives defaults: " << c.text;
    }
    // ParseText works on text alone, so the limits are checked without a file or a store object.
    const auto limits = Preferences::ParseText("{\"a\": 2147483647, \"b\": -2147483648}", nullptr);
    ASSERT_TRUE(limits) << "the ends of the 32-bit range are integers like any other";
    // std::get throws when the entry holds another type, so this checks that the value was stored
    // as an int as well as its size.
    EXPECT_EQ(std::get<int>(limits->at("a")), 2147483647) << "the largest 32-bit integer";
    EXPECT_EQ(std::get<int>(limits->at("b")), -2147483648) << "the smallest 32-bit integer";
}

// Saves cut short by kills leave temporary files; the next start removes them with one line.
TEST_F(PreferencesTest, StartUpRemovesTheTemporaryFilesOfKilledSaves) {
    WriteStore("{\"Score\": 4}");
    std::vector<fs::path> left;
    for (int i = 0; i < 3; ++i) {
        const pid_t gone = ::fork();
        // The child leaves through _exit, which skips exit handlers and stream flushing; a plain
        // exit would run the test program's own clean-up a second time.
        if (gone == 0) ::_exit(0);
        // Waiting reaps the child. Until then it stays a zombie whose process id still counts as
        // in use, and the file named after it would not look abandoned.
        int status = 0;
        ::waitpid(gone, &status, 0);
        left.push_back(engine::TemporaryFileOf(_dir / Preferences::kFileName, gone));
        // The stream is a temporary, so it is closed at the end of this statement and the cut-off
        // JSON is on disk before the store starts.
        std::ofstream(left.back()) << "{\"Score\": ";
    }
    Log::Capture capture;
    Preferences prefs(_dir);
    for (const fs::path& file : left)
        EXPECT_FALSE(fs::exists(file)) << "a killed save's temporary file is removed: " << file;
    EXPECT_TRUE(capture.Contains("removed 3 temporary files of interrupted saves"))
        << "the clean-up is one line naming how many files went";
    EXPECT_EQ(capture.Count(LogLevel::Error) + capture.Count(LogLevel::Warning), 0u)
        << "removing stale saves is no fault";
    EXPECT_EQ(prefs.GetInt("Score"), 4) << "the store itself is read as ever";
}

TEST_F(PreferencesTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // A folder below a plain file can never be created, whoever runs the test.
    std::ofstream(_dir / "plain") << "x";
    Log::Capture capture;
    Preferences prefs(_dir / "plain" / "data");
    // Two different values for one key, so the read below shows that the later change wins in
    // memory even though neither can be saved.
    prefs.SetInt("Score", 1);
    prefs.SetInt("Score", 2);
    prefs.SetString("Memento", "m");
    EXPECT_EQ(prefs.GetInt("Score"), 2) << "values live on in memory";
    EXPECT_EQ(prefs.GetString("Memento"), "m") << "the string lives on in memory";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "an unwritable folder is logged once";
    EXPECT_FALSE(prefs.persisted()) << "nothing reached the disk";
}

TEST_F(PreferencesTest, AnExistingFolderThatCannotBeWrittenIsSaidAtTheStart) {
    // sysfs refuses new files to everyone, root included, so this holds whoever runs the test.
    const fs::path closed = "/sys/kernel";
    if (!fs::is_directory(closed)) GTEST_SKIP() << "no sysfs here";
    Log::Capture capture;
    Preferences prefs(closed);
    // An ASSERT, because the next check takes front() of the captured lines, which is undefined on
    // an empty list.
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u) << "one line before anything is saved";
    EXPECT_NE(capture.lines().front().text.find("data folder '/sys/kernel' cannot be written"),
              std::string::npos)
        << "the line names the folder: " << capture.lines().front().text;
    EXPECT_FALSE(prefs.persisted()) << "an unwritable folder is never persisted";
    prefs.SetInt("Score", 5);
    EXPECT_FALSE(prefs.Flush()) << "the commit fails";
    EXPECT_EQ(prefs.GetInt("Score"), 5) << "values live on in memory";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "the failing commits add no line";
    EXPECT_FALSE(fs::exists(closed / Preferences::kFileName))
        << "nothing was written into the closed folder";
}

TEST_F(PreferencesTest, AWritableFolderLeavesNoTraceOfTheWriteTest) {
    Log::Capture capture;
    Preferences prefs(_dir);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u)
        << "a writable folder passes the write test silently";
    // Checked while the store is still open and unchanged, so it also shows that opening a store
    // does not create an empty preferences file.
    EXPECT_TRUE(fs::is_empty(_dir)) << "the write test removes its file";
}

TEST_F(PreferencesTest, AFailedWriteLeavesTheOldFileAndTheNextWriteRetries) {
    Preferences prefs(_dir);
    prefs.SetInt("Score", 1);
    ASSERT_TRUE(prefs.Flush()) << "the first write goes through";
    const std::string before = ReadStore();
    // The rename target becomes a non-empty folder: the rename fails, as a full disk would.
    fs::remove(_dir / Preferences::kFileName);
    // The file had to be removed first, as a directory cannot be made under a name that a file
    // holds.
    fs::create_directories(_dir / Preferences::kFileName / "blocker");
    Log::Capture capture;
    prefs.SetInt("Score", 2);
    EXPECT_FALSE(prefs.Flush()) << "the failure is reported";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "a failed write logs one error";
    EXPECT_FALSE(prefs.persisted()) << "the failed write left nothing persisted";
    EXPECT_TRUE(prefs.dirty()) << "what failed waits for the next commit";
    // Nothing changed since the failed attempt, yet this Flush reports failure too: the value is
    // still waiting, so the commit is tried again rather than taken as done.
    EXPECT_FALSE(prefs.Flush()) << "still failing";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "a failure that goes on is not logged again";
    fs::remove_all(_dir / Preferences::kFileName);
    prefs.SetInt("Score", 2);  // same value: must still be written since the last write failed
    EXPECT_TRUE(prefs.Flush()) << "the write after the folder is cleared goes through";
    EXPECT_TRUE(prefs.persisted()) << "the store is persisted again";
    // The capture has been open since before the first failure, so one outage gives one error line
    // and one recovery line in all.
    EXPECT_EQ(capture.CountContaining("are saved to"), 1u) << "the recovery is logged";
    EXPECT_EQ(Preferences(_dir).GetInt("Score"), 2)
        << "the value of the retried write is read back";
    EXPECT_NE(before, ReadStore()) << "the file on disk is the new one";
}

TEST_F(PreferencesTest, DefaultFolderFollowsXdgAndIgnoresRelativeValues) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. From here on oldXdg only
    // tells whether the variable was set.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Preferences::DefaultFolder(), fs::path("/srv/data/plozar"))
        << "the data folder sits in XDG_DATA_HOME";
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(Preferences::DefaultFolder().filename(), "plozar")
        << "the fall-back folder is still named after the game";
    // The path is searched rather than compared, as what comes before this part depends on the
    // account running the test.
    EXPECT_NE(Preferences::DefaultFolder().string().find(".local/share/plozar"), std::string::npos)
        << "a relative XDG_DATA_HOME is ignored";
    // The environment belongs to the whole process, so later tests would see the change. The
    // checks above are EXPECTs, which let a failing test still get here; a variable that was
    // absent is unset, as an empty one is not the same.
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(PreferencesTest, FolderIsCreatedPrivate) {
    const fs::path folder = _dir / "a" / "plozar";
    Preferences prefs(folder);
    prefs.SetInt("x", 1);
    ASSERT_TRUE(fs::is_directory(folder)) << "the data folder and its missing parents are made";
    // The mask keeps the group and other bits: mode 0700 leaves nothing, while 0750 would leave
    // 0050 and fail. Only the last folder of the path is looked at.
    const auto perms = fs::status(folder).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << "the data folder is readable by its user only";
}

// A string that is not UTF-8 cannot stop the store: it is written with the odd bytes replaced and
// every other value is saved with it.
TEST_F(PreferencesTest, AStringThatIsNotUtf8IsSavedReplacedWithTheRest) {
    Preferences prefs(_dir);
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, so each is wrong by itself and not
    // part of a longer sequence.
    prefs.SetString("Name", std::string("ab\xff\xfe", 4));
    prefs.SetInt("Score", 12);
    ASSERT_TRUE(prefs.Flush()) << "the commit went through";
    EXPECT_EQ(prefs.GetString("Name"), std::string("ab\xff\xfe", 4)) << "memory keeps the bytes";
    // The first store is still alive, so what this one reads was put on disk by the Flush above
    // and not by a destructor.
    Preferences again(_dir);
    EXPECT_EQ(again.GetInt("Score"), 12) << "the number saved beside the odd string";
    EXPECT_EQ(again.GetString("Name").substr(0, 2), "ab")
        << "the valid start of the odd string is kept";
    // One U+FFFD takes three bytes in UTF-8, so the four-byte string comes back as 2 + 3 + 3 = 8
    // bytes.
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
    EXPECT_EQ(again.GetString("Name"), "ab" + replacement + replacement)
        << "each odd byte is stored as a replacement character, none dropped";
}
