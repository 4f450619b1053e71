/*
 * Finds and reads files by relative path under an ordered list of folders. Roots puts the
 * program's added folders ahead of those derived from the executable's place, Locate takes the
 * first match and LoadText reads it whole. The added list is one static vector without a lock, so
 * change it only while no other thread searches.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::vector<fs::path>& AddedRoots() {
    static std::vector<fs::path> roots;
    return roots;
}

fs::path ExecutableFolder() {
    std::array<char, 4096> buf{};
    // readlink writes no terminating zero, so n sets the string's length. On failure the path is
    // empty, and BuiltInRoots then offers no folders.
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    return fs::path(std::string(buf.data(), static_cast<std::size_t>(n))).parent_path();
}

// Whether the executable lies in the build tree it was built in.
bool RunsFromBuildTree(const fs::path& exe) {
    std::error_code ec;
    const fs::path build = fs::weakly_canonical(fs::path(PLOZAR_BUILD_ROOT), ec);
    if (ec || build.empty()) return false;
    // Compares whole path components, not characters: /a/build contains /a/build/bin but not
    // /a/build2. Reaching the end of build means that exe lies in it.
    const auto [end, unused] = std::mismatch(build.begin(), build.end(), exe.begin(), exe.end());
    return end == build.end();
}

std::vector<fs::path> BuiltInRoots() {
    std::vector<fs::path> roots;
    const fs::path exe = ExecutableFolder();
    if (exe.empty()) return roots;
    roots.push_back(exe / "assets");
    roots.push_back(exe.parent_path() / "share" / "plozar" / "assets");
    if (RunsFromBuildTree(exe)) roots.push_back(fs::path(PLOZAR_SOURCE_ASSETS));
    return roots;
}

}  // namespace

void Resources::AddRoot(fs::path root) {
    AddedRoots().insert(AddedRoots().begin(), std::move(root));
}

void Resources::ClearAddedRoots() {
    AddedRoots().clear();
}

std::vector<fs::path> Resources::Roots() {
    std::vector<fs::path> roots = AddedRoots();
    for (fs::path& root : BuiltInRoots())
        roots.push_back(std::move(root));
    return roots;
}

fs::path Resources::AssetFolder() {
    std::error_code ec;
    for (const fs::path& root : BuiltInRoots())
        if (fs::is_directory(root, ec)) return root;
    return {};
}

std::optional<fs::path> Resources::Locate(std::string_view path) {
    // A resource path never climbs out of its root.
    const fs::path relative(path);
    // Appending an absolute path would replace the root altogether, so it is refused before the
    // search.
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    static constexpr std::array<std::string_view, 3> kExtensions = {"", ".json", ".txt"};
    std::error_code ec;
    for (const fs::path& root : Roots()) {
        // All three names are tried in one root before the next, so language.txt in an added root
        // wins over language.json in a built-in one.
        for (std::string_view ext : kExtensions) {
            fs::path candidate = root / relative;
            // Appends to the name as it stands, so "a.b" becomes "a.b.json" and keeps its own dot.
            candidate += std::string(ext);
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets a fail flag on text, which is not consulted, so the result is an empty
    // string and not nullopt.
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
