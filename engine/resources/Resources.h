#pragma once
// Text resources packed with the game, by path under assets/ without extension
// ("Configs/Json/language" -> assets/Configs/Json/language.json). The folders searched are, in
// order: those added by the program, the assets beside the executable, the installed data folder
// and the source tree's assets (so tests run from the build tree).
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

    // The file a resource path names, or nothing.
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    // The text of a resource, or nothing when no root holds it.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
