#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/AtomicFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"plozar-atomic"};
    const fs::path& dir = folder.path();
    int CountEntries() const { return folder.CountEntries(); }
};

}  // namespace

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingBesideIt) {
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "store", std::string(5000, 'a'), &error))
        << error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "store", "b", &error)) << error;
    EXPECT_EQ(Read(dir / "store"), "b") << "the shorter text replaced the longer one entirely";
    EXPECT_EQ(CountEntries(), 1) << "no temporary file left beside it";
}

TEST_F(AtomicFileTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "store", "old", &error));
    fs::create_directories(dir / "store.d" / "inside");
    EXPECT_FALSE(engine::WriteFileAtomically(dir / "missing" / "store", "x", &error));
    EXPECT_NE(error.find("open"), std::string::npos) << error;
    // Renaming a file over a non-empty folder fails after the temporary file was written.
    EXPECT_FALSE(engine::WriteFileAtomically(dir / "store.d", "x", &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(Read(dir / "store"), "old");
    EXPECT_EQ(CountEntries(), 2) << "the failed write removed its temporary file";
}
