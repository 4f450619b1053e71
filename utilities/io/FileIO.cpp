/*
 * Stores and loads one text file in a folder. The overloads taking a world only work out the
 * folder and forward to those taking a path, where the real work is done. Writing runs in a fixed
 * order: make sure of the folder, clear stale temporaries, replace the file; the first step that
 * fails supplies the cause for the exception at the end.
 */
#include "utilities/io/FileIO.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace Tavrin::Utilities {
namespace fs = std::filesystem;

fs::path FileIO::DataFolder(const engine::World& world) {
    if (const auto* prefs = world.FindService<engine::Preferences>()) return prefs->folder();
    return engine::Preferences::DefaultFolder();
}

void FileIO::WriteData(const engine::World& world, std::string_view dataStream) {
    WriteData(DataFolder(world), dataStream);
}

std::string FileIO::ReadData(const engine::World& world) {
    return ReadData(DataFolder(world));
}

bool FileIO::FileExists(const engine::World& world) {
    return FileExists(DataFolder(world));
}

void FileIO::WriteData(const fs::path& folder, std::string_view dataStream) {
    // Without this check an empty folder joined with the file name would be a relative path, and
    // the text would land in the working directory.
    if (folder.empty())
        throw std::runtime_error(std::string("FileIO: no data folder to write ") + kFileName +
                                 " in");
    const fs::path path = folder / kFileName;
    std::string error;
    bool ok = engine::Preferences::EnsureFolder(folder, &error);
    // EnsureFolder can fail without giving a cause; this keeps the exception's brackets from being
    // empty.
    if (!ok && error.empty()) error = "'" + folder.string() + "' is not a folder";
    if (ok) {
        // A write cut short by a kill leaves its temporary file; nothing else ever removes it.
        if (const int removed = engine::RemoveStaleTemporaryFiles(path); removed > 0)
            engine::Log::Info("FileIO: removed " + std::to_string(removed) +
                              (removed == 1 ? " temporary file" : " temporary files") +
                              " of interrupted writes");
        ok = engine::ReplaceFileDurably(path, dataStream, &error);
    }
    if (!ok)
        throw std::runtime_error("FileIO: '" + path.string() + "' couldn't be written (" + error +
                                 ")");
}

std::string FileIO::ReadData(const fs::path& folder) {
    // A missing file is a normal state and gives empty text, while one that exists but won't open
    // throws.
    if (!FileExists(folder)) return {};
    const fs::path path = folder / kFileName;
    // Binary mode keeps line endings exactly as they were written.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("FileIO: '" + path.string() + "' couldn't be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("FileIO: '" + path.string() + "' couldn't be read");
    return text;
}

bool FileIO::FileExists(const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    // The error_code form gives false instead of throwing when the path can't be examined. A
    // folder bearing the file's name doesn't count either.
    return fs::is_regular_file(folder / kFileName, ec);
}

}  // namespace Tavrin::Utilities
