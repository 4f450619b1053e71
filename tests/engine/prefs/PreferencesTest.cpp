#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        _dir = fs::temp_directory_path() /
               ("plozar-prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        fs::remove_all(_dir);
        Log::SetEcho(true);
    }
    void WriteStore(const std::string& text) {
        std::ofstream(_dir / Preferences::kFileName, std::ios::binary) << text;
    }
    std::string ReadStore() const {
        std::ifstream in(_dir / Preferences::kFileName, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int CountAsideFiles() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(_dir))
            n += e.path().filename().string().find(".broken-") != std::string::npos;
        return n;
    }
    fs::path _dir;
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    {
        Preferences prefs(_dir);
        prefs.SetInt("Score", 120);
        prefs.SetString("Memento", "{\"score\":\"5\"}");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
    }
    Preferences again(_dir);
    EXPECT_EQ(again.GetInt("Score"), 120);
    EXPECT_EQ(again.GetString("Memento"), "{\"score\":\"5\"}");
    EXPECT_FALSE(again.HasKey("Gone")) << "a deleted key must stay deleted on disk";
    EXPECT_EQ(again.GetInt("Missing", 7), 7) << "a missing number falls back";
    EXPECT_EQ(again.GetInt("Memento", 3), 3) << "a string key read as int falls back";
}

struct BrokenStoreCase {
    const char* name;
    std::string text;
    friend void PrintTo(const BrokenStoreCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenStore : public PreferencesTest,
                    public ::testing::WithParamInterface<BrokenStoreCase> {};

TEST_P(BrokenStore, IsSetAsideAndTheGameStartsFromDefaults) {
    WriteStore(GetParam().text);
    Log::Capture capture;
    Preferences prefs(_dir);
    EXPECT_TRUE(prefs.values().empty()) << "defaults after an unreadable store";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "logged exactly once";
    EXPECT_EQ(CountAsideFiles(), 1) << "the unreadable file is kept under a new name";
    prefs.SetInt("Score", 9);
    EXPECT_EQ(CountAsideFiles(), 1) << "the set-aside copy is never overwritten";
    EXPECT_EQ(Preferences(_dir).GetInt("Score"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, BrokenStore,
    ::testing::Values(BrokenStoreCase{"NotJson", "this is not json"},
                      BrokenStoreCase{"Truncated", "{\"Score\": 12"},
                      BrokenStoreCase{"Array", "[1, 2, 3]"},
                      BrokenStoreCase{"NestedValue", "{\"Score\": {\"a\": 1}}"},
                      BrokenStoreCase{"FloatValue", "{\"Score\": 1.5}"},
                      BrokenStoreCase{"TooDeep", std::string(65, '[') + std::string(65, ']')},
                      BrokenStoreCase{"TooLarge",
                                      "{\"Memento\": \"" + std::string(1024 * 1024, 'x') + "\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // A folder below a plain file can never be created, whoever runs the test.
    std::ofstream(_dir / "plain") << "x";
    Log::Capture capture;
    Preferences prefs(_dir / "plain" / "data");
    prefs.SetInt("Score", 1);
    prefs.SetInt("Score", 2);
    prefs.SetString("Memento", "m");
    EXPECT_EQ(prefs.GetInt("Score"), 2) << "values live on in memory";
    EXPECT_EQ(prefs.GetString("Memento"), "m");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "an unwritable folder is logged once";
    EXPECT_FALSE(prefs.persisted());
}

TEST_F(PreferencesTest, AFailedWriteLeavesTheOldFileAndTheNextWriteRetries) {
    Preferences prefs(_dir);
    prefs.SetInt("Score", 1);
    const std::string before = ReadStore();
    // The rename target becomes a non-empty folder: the rename fails, as a full disk would.
    fs::remove(_dir / Preferences::kFileName);
    fs::create_directories(_dir / Preferences::kFileName / "blocker");
    Log::Capture capture;
    prefs.SetInt("Score", 2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "a failed write logs one error";
    EXPECT_FALSE(prefs.persisted());
    fs::remove_all(_dir / Preferences::kFileName);
    prefs.SetInt("Score", 2);  // same value: must still be written since the last write failed
    EXPECT_TRUE(prefs.persisted());
    EXPECT_EQ(Preferences(_dir).GetInt("Score"), 2);
    EXPECT_NE(before, ReadStore());
}

TEST_F(PreferencesTest, DefaultFolderFollowsXdgAndIgnoresRelativeValues) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Preferences::DefaultFolder(), fs::path("/srv/data/plozar"));
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(Preferences::DefaultFolder().filename(), "plozar");
    EXPECT_NE(Preferences::DefaultFolder().string().find(".local/share/plozar"), std::string::npos)
        << "a relative XDG_DATA_HOME is ignored";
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
    ASSERT_TRUE(fs::is_directory(folder));
    const auto perms = fs::status(folder).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << "the data folder is readable by its user only";
}

// A process killed at any instant leaves a store that parses and holds the old or the new value.
TEST_F(PreferencesTest, KilledWriterNeverLeavesABrokenStore) {
    for (int round = 0; round < 25; ++round) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences prefs(_dir);
            for (int i = 1;; ++i) {
                prefs.SetString("Memento", "value-" + std::to_string(i) + std::string(512, '.'));
                prefs.SetInt("Counter", i);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        Log::Capture capture;
        Preferences prefs(_dir);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "round " << round << ": store unreadable";
        EXPECT_EQ(CountAsideFiles(), 0) << "round " << round;
        if (!prefs.HasKey("Counter")) continue;  // killed before the first complete write
        const int counter = prefs.GetInt("Counter");
        const std::string memento = prefs.GetString("Memento");
        // Counter is written after Memento of the same round, so Memento is that round or the next.
        const bool consistent = memento.rfind("value-" + std::to_string(counter) + ".", 0) == 0 ||
                                memento.rfind("value-" + std::to_string(counter + 1) + ".", 0) == 0;
        EXPECT_TRUE(consistent) << "round " << round << ": counter " << counter << " with "
                                << memento.substr(0, 16);
    }
}
