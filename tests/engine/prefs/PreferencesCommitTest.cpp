#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "PrefsFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "support/FrameDriver.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Preferences;
using prefs_testing::PreferencesTest;
using prefs_testing::RecordingWriter;
using testing_support::RunFrames;

namespace {

int ScoreIn(const std::string& text) {
    return nlohmann::json::parse(text)["Score"].get<int>();
}

// Sets the score every frame, as the score label does while a new best counts up, and saves the
// game when the application loses focus, as the stage does.
struct Player : engine::Component {
    bool scoring = true;
    void Update() override {
        if (scoring)
            world().Service<Preferences>().SetInt("Score",
                                                  static_cast<int>(world().time().frameCount));
    }
    void OnApplicationFocus(bool hasFocus) override {
        if (!hasFocus)
            world().Service<Preferences>().SetString(
                "Memento", "saved at " + std::to_string(world().time().frameCount));
    }
};

}  // namespace

// A steady stream of changes is committed at most once per interval of the store's clock, each
// commit written on the store's own thread; a store that stops changing stops writing.
TEST_F(PreferencesTest, TheFrameCommitsAtMostOncePerIntervalOffTheMainThread) {
    RecordingWriter recorder;
    engine::World world;
    engine::PreferencesOptions options = recorder.Options();
    options.clock = [&world] { return world.time().time; };  // game time: a repeatable count
    Preferences& prefs = Preferences::Install(world, _dir, options);
    Player& player = world.CreateObject("Player").AddComponent<Player>();
    std::vector<std::int64_t> commitFrames;
    const auto play = [&](double seconds) {
        const double end = world.time().time + seconds - 1e-9;
        while (world.time().time < end) {
            const auto before = prefs.commitCount();
            world.Frame(testing_support::kFrame);
            if (prefs.commitCount() != before) commitFrames.push_back(world.time().frameCount);
        }
    };

    play(10.0);
    EXPECT_GE(commitFrames.size(), 10u) << "a change waits at most one interval";
    EXPECT_LE(commitFrames.size(), 11u) << "at most one commit per second of a 10 s run";
    for (std::size_t i = 1; i < commitFrames.size(); ++i) {
        EXPECT_GE(commitFrames[i] - commitFrames[i - 1], 60)
            << "commits at frames " << commitFrames[i - 1] << " and " << commitFrames[i]
            << " are less than a second apart";
    }
    player.scoring = false;
    const std::size_t whileScoring = commitFrames.size();
    play(5.0);
    EXPECT_EQ(commitFrames.size(), whileScoring + 1) << "the last change, then nothing";
    ASSERT_TRUE(prefs.Flush()) << "the last change is written out";

    // Writes may be fewer than commits (a newer snapshot replaces one that waits), never more.
    const auto writes = recorder.writes();
    ASSERT_FALSE(writes.empty()) << "the play reached the disk";
    EXPECT_LE(writes.size(), commitFrames.size()) << "a write for each commit at most";
    for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_NE(writes[i].thread, std::this_thread::get_id())
            << "write " << i << " ran on the main thread";
        if (i > 0) {
            EXPECT_GT(ScoreIn(writes[i].text), ScoreIn(writes[i - 1].text))
                << "write " << i << " is older than the one before it";
        }
    }
    EXPECT_EQ(ScoreIn(writes.back().text), prefs.GetInt("Score"))
        << "the last write holds the last score";
    EXPECT_EQ(ScoreIn(ReadStore()), prefs.GetInt("Score")) << "the file holds the last score";
}

// Focus loss commits after the components have saved, and returns once the file holds it.
TEST_F(PreferencesTest, FocusLossWritesTheSavedGameAtOnce) {
    RecordingWriter recorder;
    engine::World world;
    double now = 0.0;
    engine::PreferencesOptions options = recorder.Options();
    options.clock = [&now] { return now; };  // stands still: the frame commits only once
    Preferences& prefs = Preferences::Install(world, _dir, options);
    world.CreateObject("Player").AddComponent<Player>();
    RunFrames(world, 3);
    EXPECT_EQ(prefs.commitCount(), 1u) << "the frame's own commit waits for the interval";

    world.SendApplicationFocus(false);
    const auto file = nlohmann::json::parse(ReadStore(), nullptr, false);
    ASSERT_TRUE(file.is_object()) << "the store on disk is a JSON object: " << ReadStore();
    EXPECT_EQ(file.value("Memento", ""), "saved at 3") << "the reader sees the saved game";
    EXPECT_EQ(file.value("Score", 0), 3) << "and every change before it";
    EXPECT_FALSE(prefs.dirty()) << "the focus-loss commit leaves nothing waiting";
    for (const auto& w : recorder.writes())
        EXPECT_NE(w.thread, std::this_thread::get_id()) << "even this write is the I/O thread's";

    world.SendApplicationFocus(true);
    EXPECT_EQ(prefs.commitCount(), 2u) << "regaining focus writes nothing";
}

// A commit hands the values over and returns while the disk is still busy with an earlier one; a
// newer snapshot replaces one that waits, and the writes keep their order.
TEST_F(PreferencesTest, TheMainThreadNeverWaitsForTheDisk) {
    RecordingWriter recorder;
    Preferences prefs(_dir, recorder.Options(/*hold=*/true));
    prefs.SetInt("Score", 1);
    prefs.Commit();
    ASSERT_TRUE(recorder.AwaitWrites(1)) << "the first commit never reached the writer";
    prefs.SetInt("Score", 2);
    prefs.Commit();
    prefs.SetInt("Score", 3);
    prefs.Commit();
    EXPECT_EQ(prefs.GetInt("Score"), 3) << "reads see a change at once";
    EXPECT_EQ(recorder.writes().size(), 1u) << "one write at a time";
    recorder.Release();
    ASSERT_TRUE(prefs.Flush()) << "the released writer finishes its queue";

    const auto writes = recorder.writes();
    ASSERT_EQ(writes.size(), 2u) << "the waiting snapshot 2 was replaced by 3";
    EXPECT_EQ(ScoreIn(writes[0].text), 1) << "the first write holds the first snapshot";
    EXPECT_EQ(ScoreIn(writes[1].text), 3) << "the second write holds the newest snapshot";
    EXPECT_FALSE(writes[0].heldTooLong) << "the main thread waited for the held write";
    EXPECT_EQ(writes[0].thread, writes[1].thread) << "one I/O thread";
    EXPECT_NE(writes[0].thread, std::this_thread::get_id()) << "writes run off the main thread";
    EXPECT_EQ(ScoreIn(ReadStore()), 3) << "the file holds the newest score";
    EXPECT_EQ(prefs.commitCount(), 3u) << "every commit is counted, replaced ones too";
}

// When the frame commits, step by step on a clock the test moves. The first change after a quiet
// spell goes at once; later ones wait until an interval has passed since the last commit, whoever
// made it.
TEST_F(PreferencesTest, TickCommitsAtMostOncePerInterval) {
    struct Step {
        double time;
        bool change;
        bool commitNow;  // an explicit commit, as focus loss makes
        std::uint64_t commitsAfter;
    };
    const Step steps[] = {
        {0.0, true, false, 1},   // first change: at once
        {0.2, true, false, 1},   // within the interval: waits
        {0.9, false, false, 1},  //
        {1.0, false, false, 2},  // the interval has passed: the waiting change goes
        {1.5, false, false, 2},  // nothing changed
        {3.0, false, false, 2},  //
        {3.1, true, false, 3},   // after a quiet spell: at once
        {3.5, true, true, 4},    // an explicit commit does not wait
        {4.4, true, false, 4},   // the interval counts from that commit
        {4.5, false, false, 5},  //
    };
    double now = 0.0;
    engine::PreferencesOptions options;
    options.clock = [&now] { return now; };
    Preferences prefs(_dir, options);
    int value = 0;
    for (const Step& step : steps) {
        now = step.time;
        if (step.change) prefs.SetInt("Score", ++value);
        if (step.commitNow) prefs.Commit();
        prefs.Tick();
        EXPECT_EQ(prefs.commitCount(), step.commitsAfter) << "at " << step.time << " s";
    }
    ASSERT_TRUE(prefs.Flush()) << "the last change is written out";
    EXPECT_EQ(ScoreIn(ReadStore()), value) << "the file holds the last change";
}

// A failed commit leaves the store dirty; the frame tries again once the interval has passed, with
// no new change needed.
TEST_F(PreferencesTest, TheFrameRetriesAFailedCommitAfterTheInterval) {
    double now = 0.0;
    int attempts = 0;
    engine::PreferencesOptions options;
    options.clock = [&now] { return now; };
    options.writer = [&attempts](const fs::path& file, std::string_view text, std::string* error) {
        if (++attempts == 1) {
            *error = "disk full";
            return false;
        }
        return engine::ReplaceFileDurably(file, text, error);
    };
    Preferences prefs(_dir, options);
    Log::Capture capture;
    prefs.SetInt("Score", 5);
    prefs.Tick();
    // The frame learns of the failure at a later tick; within the interval it does not retry.
    // (A Flush here would retry at once if the failure had already come back.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (prefs.persisted() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        prefs.Tick();
    }
    EXPECT_FALSE(prefs.persisted()) << "the first write fails";
    EXPECT_EQ(prefs.commitCount(), 1u) << "no retry within the interval";
    EXPECT_EQ(capture.CountContaining("disk full"), 1u) << "the failure is logged with its cause";
    EXPECT_TRUE(prefs.dirty()) << "the failed change waits to be written";
    now = 0.5;
    prefs.Tick();
    EXPECT_EQ(prefs.commitCount(), 1u) << "a retry too waits for the interval";
    now = 1.0;
    prefs.Tick();
    EXPECT_EQ(prefs.commitCount(), 2u) << "retried without a new change";
    EXPECT_TRUE(prefs.Flush()) << "the retried write reaches the file";
    EXPECT_EQ(attempts, 2) << "one failed write and one retry";
    EXPECT_EQ(ScoreIn(ReadStore()), 5) << "the file holds the retried value";
    EXPECT_EQ(capture.CountContaining("are saved to"), 1u) << "the recovery is logged";
    now = 5.0;
    prefs.Tick();
    EXPECT_EQ(prefs.commitCount(), 2u) << "nothing left to write";
}
