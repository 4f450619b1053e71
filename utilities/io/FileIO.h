#pragma once
// FileIO: one text file, "gameData.tvr", in the data folder beside the preferences. A write
// replaces the whole file atomically, so a crash midway leaves the old text or the new one, never
// a mix. File-system failures (no permission, a full disk) are thrown to the caller as
// std::runtime_error with the path and the cause. A write first removes the temporary files that
// writes cut short by a kill left beside the file (only its own, and only of writers now gone).
//
// The folder is the one the world's preferences live in (set by --data-dir), or the default data
// folder when the world has no preferences; a world whose preferences are kept in memory only has
// no file: nothing exists, reading gives the empty text and writing throws.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace Tavrin::Utilities {

struct FileIO {
    static constexpr const char* kFileName = "gameData.tvr";

    static std::filesystem::path DataFolder(const engine::World& world);

    static void WriteData(const engine::World& world, std::string_view dataStream);
    // The whole file's text; empty when there is no file.
    static std::string ReadData(const engine::World& world);
    static bool FileExists(const engine::World& world);

    // The same in a folder named outright (an empty folder has no file).
    static void WriteData(const std::filesystem::path& folder, std::string_view dataStream);
    static std::string ReadData(const std::filesystem::path& folder);
    static bool FileExists(const std::filesystem::path& folder);
};

}  // namespace Tavrin::Utilities
