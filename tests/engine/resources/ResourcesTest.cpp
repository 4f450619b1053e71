/*
 * Looks up text resources by relative path in a temporary folder that the fixture fills and
 * registers as a root. SetUp writes the files before adding the root, and TearDown unregisters it
 * before deleting them. The tests cover paths that must be found and paths that must be refused.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id gives each test process its own root folder.
        _root = fs::temp_directory_path() / ("plozar-res-" + std::to_string(::getpid()));
        fs::create_directories(_root / "Configs" / "Json");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(_root / "Configs" / "Json" / "sample.json") << "[1]";
        std::ofstream(_root / "notes.txt") << "hello";
        // This file really exists one level above the root, so the climbing path fails because it
        // is refused and not because nothing is there.
        std::ofstream(_root.parent_path() / "secret-outside.json") << "no";
        Resources::AddRoot(_root);
    }
    void TearDown() override {
        // Added roots are shared by the whole process and would otherwise carry over into the next
        // test.
        Resources::ClearAddedRoots();
        fs::remove_all(_root);
        fs::remove(_root.parent_path() / "secret-outside.json");
    }
    fs::path _root;
};

TEST_F(ResourcesTest, FindsTextByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Configs/Json/sample").value_or("missing"), "[1]")
        << "a resource in a subfolder is found without its extension";
    EXPECT_EQ(Resources::LoadText("notes").value_or("missing"), "hello")
        << "a resource at the root is found without its extension";
    EXPECT_EQ(Resources::LoadText("Configs/Json/sample.json").value_or("missing"), "[1]")
        << "an explicit extension works too";
}

TEST_F(ResourcesTest, MissingOrEscapingPathsFindNothing) {
    EXPECT_FALSE(Resources::LoadText("Configs/Json/absent").has_value())
        << "a resource that is not there reads as none";
    EXPECT_FALSE(Resources::LoadText("../secret-outside").has_value())
        << "a resource path must not climb out of its folder";
    // The file exists and its extension is given, so an empty result can only come from the path
    // being absolute.
    EXPECT_FALSE(Resources::LoadText((_root / "notes.txt").string()).has_value())
        << "absolute paths are not resource paths";
}
