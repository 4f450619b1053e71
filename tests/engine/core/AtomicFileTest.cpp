/*
 * Runs the durable file replacement, private folder creation and stale temporary file cleanup on
 * real files, then judges them by what is on disk: contents, permissions and the number of entries
 * left. The fixture gives the tests a temporary folder to work in. The cleanup test forks real
 * processes, because a temporary file counts as stale or not by the process number in its name and
 * by when that process started.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/AtomicFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, so comparing with non-empty text also fails when the file is missing.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"plozar-atomic"};
    // Refers into folder, so folder has to be declared first: members are initialised in the order
    // of their declaration.
    const fs::path& dir = folder.path();
    int CountEntries() const { return folder.CountEntries(); }
};

}  // namespace

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingBesideIt) {
    std::string error;
    // The long text goes first so that writing over it in place without truncating would show:
    // 4999 old bytes would follow the "b".
    ASSERT_TRUE(engine::ReplaceFileDurably(dir / "store", std::string(5000, 'a'), &error))
        << "the long text is written: " << error;
    ASSERT_TRUE(engine::ReplaceFileDurably(dir / "store", "b", &error))
        << "the short text replaces it: " << error;
    EXPECT_EQ(Read(dir / "store"), "b") << "the shorter text replaced the longer one entirely";
    EXPECT_EQ(CountEntries(), 1) << "no temporary file left beside it";
}

TEST_F(AtomicFileTest, MakesItsMissingFoldersPrivateToTheUser) {
    std::string error;
    ASSERT_TRUE(engine::ReplaceFileDurably(dir / "a" / "b" / "store", "x", &error))
        << "a file in missing folders is written: " << error;
    EXPECT_EQ(Read(dir / "a" / "b" / "store"), "x")
        << "the file is written once its folders are made";
    // Both levels are checked, since making the inner folder also makes the outer one. The mask
    // drops bits such as set-group-id, which a parent folder may pass on, and leaves the nine
    // access bits to compare with 0700.
    for (const fs::path& level : {dir / "a", dir / "a" / "b"})
        EXPECT_EQ(fs::status(level).permissions() & fs::perms::all, fs::perms::owner_all)
            << level << " is private";
}

TEST_F(AtomicFileTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    std::string error;
    ASSERT_TRUE(engine::ReplaceFileDurably(dir / "store", "old", &error))
        << "the first save writes: " << error;
    fs::create_directories(dir / "store.d" / "inside");
    // A folder that cannot be made: its parent is the old file.
    EXPECT_FALSE(engine::ReplaceFileDurably(dir / "store" / "inner" / "x", "x", &error))
        << "a folder cannot be made below a file";
    EXPECT_NE(error.find("mkdir"), std::string::npos)
        << "the error names the failing step: " << error;
    // Renaming a file over a non-empty folder fails after the temporary file was written.
    EXPECT_FALSE(engine::ReplaceFileDurably(dir / "store.d", "x", &error))
        << "a file cannot replace a folder that holds files";
    EXPECT_NE(error.find("rename"), std::string::npos)
        << "the error names the failing step: " << error;
    EXPECT_EQ(Read(dir / "store"), "old") << "a failed write leaves the old file as it was";
    // The two entries are store and store.d; the inside folder lies one level lower and is not
    // counted. A leftover temporary file would make three.
    EXPECT_EQ(CountEntries(), 2) << "the failed write removed its temporary file";
}

namespace {

// A process that has come and gone: its number names no process any more.
pid_t GoneProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream flushing that the child inherited from the test
    // program, so no buffered output is printed twice.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been reaped by now. Without the wait it would stay a zombie, and a zombie
    // still holds its process number.
    return child;
}

// A process that lives until the test ends it.
struct LiveProcess {
    // The child never leaves this constructor: it sleeps in pause and then exits, so the rest of
    // the test runs in the parent alone.
    LiveProcess() : pid(::fork()) {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    // SIGKILL cannot be caught or ignored, so the wait that follows is sure to end, and it reaps
    // the child.
    ~LiveProcess() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    const pid_t pid;
};

// Back-dates the file by age. The stream is a temporary that closes at the end of its statement,
// so the text is flushed before the time is set; a later flush would move the time back to now.
void Touch(const fs::path& path, std::chrono::seconds age) {
    std::ofstream(path) << "part of a save";
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

}  // namespace

// A kill leaves the temporary file of the save it cut short; only such files go, never the one a
// writer that still runs is filling, nor files of another name.
TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedAndALiveWritersKept) {
    using namespace std::chrono_literals;
    const fs::path store = dir / "preferences.json";
    std::ofstream(store) << "{}";
    LiveProcess live;
    // An age of 0s means written after the named process started, 3600s means an hour before. The
    // live process's number therefore appears with both outcomes: its new file stays, while its
    // hour-old one must come from an earlier holder of the number.
    const struct {
        const char* what;
        fs::path path;
        std::chrono::seconds age;
        bool stale;
    } files[] = {
        {"a writer that is gone", engine::TemporaryFileOf(store, GoneProcess()), 0s, true},
        {"a live writer's save in progress", engine::TemporaryFileOf(store, live.pid), 0s, false},
        {"written before its number's process started (a reused number)",
         engine::TemporaryFileOf(store, live.pid), 3600s, true},
        {"this process's own, from before it started", engine::TemporaryFileOf(store, ::getpid()),
         3600s, true},
        {"not a process number", dir / ".preferences.json.tmp-abc", 3600s, false},
        {"no process number at all", dir / ".preferences.json.tmp-0", 3600s, false},
        {"another file's", engine::TemporaryFileOf(dir / "other.json", GoneProcess()), 3600s,
         false},
    };
    // The live writer's two cases share a name: one of them at a time.
    for (const auto& f : files) {
        Touch(f.path, f.age);
        const int removed = engine::RemoveStaleTemporaryFiles(store);
        EXPECT_EQ(removed, f.stale ? 1 : 0) << "stale files removed: " << f.what;
        EXPECT_EQ(fs::exists(f.path), !f.stale)
            << "the file is kept unless it was stale: " << f.what;
        // Clears away a kept file so the next case starts with the store alone and the count can
        // be just 0 or 1. Removing a path that is already gone is no error.
        fs::remove(f.path);
    }
    EXPECT_TRUE(fs::exists(store)) << "the store itself is never touched";
    const fs::path fresh = engine::TemporaryFileOf(store, ::getpid());
    Touch(fresh, 0s);
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(store), 0)
        << "this process's own save in progress stays";
}

TEST_F(AtomicFileTest, AFolderThatIsAFileSaysSo) {
    std::ofstream(dir / "plain") << "x";
    std::string error;
    EXPECT_FALSE(engine::EnsurePrivateFolder(dir / "plain", &error)) << "a file is no folder";
    EXPECT_NE(error.find("exists and is not a folder"), std::string::npos)
        << "the error says why: " << error;
    // Emptied so that the last check cannot pass on the message of the first call.
    error.clear();
    EXPECT_FALSE(engine::EnsurePrivateFolder(dir / "plain" / "below", &error))
        << "no folder can be made below a file";
    EXPECT_FALSE(error.empty()) << "a folder below a file gives its reason too";
}
