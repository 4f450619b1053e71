#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "support/TempFolder.h"
#include "utilities/io/FileIO.h"

namespace fs = std::filesystem;
using Tavrin::Utilities::FileIO;

namespace {

class FileIOTest : public ::testing::Test {
protected:
    FileIOTest() { engine::Log::SetEcho(false); }
    ~FileIOTest() override { engine::Log::SetEcho(true); }
    int CountFiles() const { return folder.CountEntries(); }
    testing_support::TempFolder folder{"plozar-fileio"};
    const fs::path& dir = folder.path();
};

}  // namespace

TEST_F(FileIOTest, WritesAndReadsTheWholeTextBack) {
    EXPECT_FALSE(FileIO::FileExists(dir)) << "an empty folder has no data file";
    EXPECT_EQ(FileIO::ReadData(dir), "") << "no file reads as the empty text";
    using namespace std::string_literals;
    const std::string text = "line one\nzweite Zeile — ü\n\0binary tail"s;
    FileIO::WriteData(dir, text);
    EXPECT_TRUE(FileIO::FileExists(dir)) << "a write makes the data file";
    EXPECT_TRUE(fs::exists(dir / "gameData.tvr")) << "the data file keeps its name on disk";
    EXPECT_EQ(FileIO::ReadData(dir), text) << "the text reads back whole, past a zero byte";
    FileIO::WriteData(dir, "short");
    EXPECT_EQ(FileIO::ReadData(dir), "short") << "a write replaces the whole file";
    FileIO::WriteData(dir, "");
    EXPECT_TRUE(FileIO::FileExists(dir)) << "an empty write still leaves the file";
    EXPECT_EQ(FileIO::ReadData(dir), "") << "an empty write reads back empty";
    EXPECT_EQ(CountFiles(), 1) << "the file holds nothing else and no temporary file is left";
}

TEST_F(FileIOTest, UsesTheFolderOfTheWorldsPreferences) {
    engine::World world;
    world.EmplaceService<engine::Preferences>(dir / "data");
    EXPECT_EQ(FileIO::DataFolder(world), dir / "data")
        << "the data goes where the preferences live";
    FileIO::WriteData(world, "saved");
    EXPECT_TRUE(FileIO::FileExists(world)) << "the written file is found through the world";
    EXPECT_EQ(FileIO::ReadData(dir / "data"), "saved")
        << "the text lies in the preferences' folder";
    EXPECT_EQ(FileIO::ReadData(world), "saved") << "the text reads back through the world";
}

TEST_F(FileIOTest, AWorldThatKeepsItsPreferencesInMemoryHasNoFile) {
    engine::World world;
    world.EmplaceService<engine::Preferences>();
    EXPECT_FALSE(FileIO::FileExists(world)) << "preferences in memory have no data file";
    EXPECT_EQ(FileIO::ReadData(world), "") << "preferences in memory read as the empty text";
    EXPECT_THROW(FileIO::WriteData(world, "lost?"), std::runtime_error)
        << "a write with nowhere to go is not reported as done";
}

TEST_F(FileIOTest, FileSystemFailuresReachTheCaller) {
    std::ofstream(dir / "not-a-folder") << "x";
    EXPECT_THROW(FileIO::WriteData(dir / "not-a-folder", "text"), std::runtime_error)
        << "a write under a plain file fails to the caller";
    fs::create_directories(dir / "gameData.tvr");  // a folder where the file should be
    EXPECT_THROW(FileIO::WriteData(dir, "text"), std::runtime_error)
        << "a folder in the file's place fails the write to the caller";
    EXPECT_FALSE(FileIO::FileExists(dir)) << "a folder of that name is not the file";
}

namespace {

// Writes text under a file-size limit of `limit` bytes (no core dump), then exits with 0.
[[noreturn]] void WriteLimited(const fs::path& dir, const std::string& text, rlim_t limit) {
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    const rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    FileIO::WriteData(dir, text);
    ::_exit(0);
}

}  // namespace

// The writer is killed by the kernel in the middle of writing (its file-size limit lets only part
// of the new text out): the file still holds the old text, whole.
TEST_F(FileIOTest, AWriteKilledMidwayLeavesTheOldText) {
    const std::string oldText(1000, 'o');
    const std::string newText(64 * 1024, 'n');
    FileIO::WriteData(dir, oldText);
    EXPECT_EXIT(WriteLimited(dir, newText, 8 * 1024), ::testing::KilledBySignal(SIGXFSZ), "")
        << "the file-size limit kills the writer midway";
    const std::string afterKill = FileIO::ReadData(dir);
    EXPECT_TRUE(afterKill == oldText)
        << "the old text or the new, never a mix: read " << afterKill.size() << " bytes starting '"
        << afterKill.substr(0, 8) << "'";

    // The same writer with room enough finishes: the new text, whole.
    EXPECT_EXIT(WriteLimited(dir, newText, 1024 * 1024), ::testing::ExitedWithCode(0), "")
        << "the writer with room enough ends normally";
    EXPECT_TRUE(FileIO::ReadData(dir) == newText) << "the finished write left the new text";
}

namespace {

// The temporary files of the text store in the folder, by name.
std::vector<std::string> StoreTemporaries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".gameData.tvr.tmp-")) names.push_back(name);
    }
    return names;
}

// A writer that still runs: a child that waits until the test ends it.
struct LiveWriter {
    LiveWriter() : pid(::fork()) {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~LiveWriter() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    const pid_t pid;
};

}  // namespace

// A write killed midway leaves its temporary file; the next write removes it, and only it: a live
// writer's file, other stores' temporaries and look-alike names stay.
TEST_F(FileIOTest, TheNextWriteRemovesTheTemporaryFileOfAKilledWrite) {
    FileIO::WriteData(dir, "old");
    EXPECT_EXIT(WriteLimited(dir, std::string(64 * 1024, 'n'), 8 * 1024),
                ::testing::KilledBySignal(SIGXFSZ), "")
        << "the file-size limit kills the writer midway";
    const std::vector<std::string> left = StoreTemporaries(dir);
    ASSERT_EQ(left.size(), 1u) << "the killed write left its temporary file";
    const std::string killedPid = left[0].substr(std::string(".gameData.tvr.tmp-").size());

    LiveWriter live;
    const std::string liveTemporary = ".gameData.tvr.tmp-" + std::to_string(live.pid);
    const std::string kept[] = {
        liveTemporary,                              // a writer at work
        ".preferences.json.tmp-" + killedPid,       // the preferences store's own
        "gameData.tvr.tmp-" + killedPid,            // not the store's pattern (no dot)
        ".gameData.tvr.tmp-" + killedPid + ".bak",  // the pattern with a tail
        ".gameData.tvr.tmp-abc",                    // no writer's number
        ".gameData.tvr.bak",
    };
    for (const std::string& name : kept)
        std::ofstream(dir / name) << "not ours to remove";

    engine::Log::Capture capture;
    FileIO::WriteData(dir, "new");
    EXPECT_FALSE(fs::exists(dir / left[0])) << "the killed write's temporary file is gone";
    EXPECT_TRUE(capture.Contains("removed 1 temporary file")) << "and its removal is logged";
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(dir / name)) << name << " is kept";
    EXPECT_EQ(FileIO::ReadData(dir), "new") << "the write itself went through";
    EXPECT_EQ(CountFiles(), static_cast<int>(std::size(kept)) + 1)
        << "the folder holds the file and the kept ones, nothing else";
}
