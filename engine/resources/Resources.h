#pragma once
// Text resources packed with the game, by path under assets/ without extension
// ("Configs/Json/language" -> assets/Configs/Json/language.json). The folders searched are, in
// order: those added by the program, the assets beside the executable (the build tree), the
// installed ones at ../share/plozar/assets from the executable (so an installed copy works
// wherever its prefix is moved), and the source tree's assets, for programs that run from the
// build tree only (the tests): an installed copy never reaches back into a source tree.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Searched before the built-in folders (newest first).
    static void AddRoot(std::filesystem::path root);
    static void ClearAddedRoots();
    static std::vector<std::filesystem::path> Roots();
    // The first of the built-in folders that exists: where this program's own assets are read
    // from. Empty when none does.
    static std::filesystem::path AssetFolder();

    // The file a resource path names, or nothing.
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    // The text of a resource, or nothing when no root holds it.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
