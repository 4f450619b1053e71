#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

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

namespace {

std::string Memento(int i) {
    return "value-" + std::to_string(i) + "." + std::string(512, '.');
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

// A process killed at any instant leaves a store that parses and holds the old or the new value.
TEST_F(PreferencesTest, KilledWriterNeverLeavesABrokenStore) {
    for (int round = 0; round < 25; ++round) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "the writer process is forked";
        if (child == 0) {
            // Every change waits for the disk, so the kill lands inside a write most of the time.
            Preferences prefs(_dir);
            for (int i = 1;; ++i) {
                prefs.SetString("Memento", Memento(i));
                prefs.Flush();
                prefs.SetInt("Counter", i);
                prefs.Flush();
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
        const bool consistent = StartsWith(memento, "value-" + std::to_string(counter) + ".") ||
                                StartsWith(memento, "value-" + std::to_string(counter + 1) + ".");
        EXPECT_TRUE(consistent) << "round " << round << ": counter " << counter << " with "
                                << memento.substr(0, 16);
    }
}

// The main thread hands over a commit after every change and never waits, so the I/O thread writes
// back to back while newer snapshots replace the waiting one. Each write the child confirms as done
// is reported through a pipe: after the kill the file must hold that store or a newer one, whole.
TEST_F(PreferencesTest, KilledWhileCommitsAreInFlightLeavesTheLastDoneStoreOrANewer) {
    for (int round = 0; round < 20; ++round) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0) << "the pipe for the done writes opens";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "the writer process is forked";
        if (child == 0) {
            ::close(pipeFds[0]);
            engine::PreferencesOptions options;
            options.writer = [fd = pipeFds[1]](const fs::path& file, std::string_view text,
                                               std::string* error) {
                if (!engine::ReplaceFileDurably(file, text, error)) return false;
                const int done = nlohmann::json::parse(text)["Counter"].get<int>();
                if (::write(fd, &done, sizeof done) != sizeof done) ::_exit(3);
                return true;
            };
            Preferences prefs(_dir, options);
            for (int i = 1;; ++i) {
                prefs.SetString("Memento", Memento(i));
                prefs.SetInt("Counter", i);
                prefs.Commit();
            }
        }
        ::close(pipeFds[1]);
        // Once a few writes are done, the child always has one in progress and a newer one waiting;
        // the kill then lands at an instant that moves with the round.
        int done = 0;
        int writesDone = 0;
        while (writesDone < 1 + round % 4 && ::read(pipeFds[0], &done, sizeof done) == sizeof done)
            ++writesDone;
        std::this_thread::sleep_for(std::chrono::microseconds((round * 137) % 2000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int next = 0; ::read(pipeFds[0], &next, sizeof next) == sizeof next;)
            done = next;
        ::close(pipeFds[0]);
        ASSERT_EQ(writesDone, 1 + round % 4) << "round " << round << ": the child stopped writing";

        Log::Capture capture;
        Preferences prefs(_dir);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "round " << round << ": store unreadable";
        EXPECT_EQ(CountAsideFiles(), 0) << "round " << round;
        const int counter = prefs.GetInt("Counter");
        EXPECT_GE(counter, done) << "round " << round << ": a write that was done was lost";
        EXPECT_TRUE(
            StartsWith(prefs.GetString("Memento"), "value-" + std::to_string(counter) + "."))
            << "round " << round << ": a snapshot is taken between whole changes, counter "
            << counter;
    }
}
