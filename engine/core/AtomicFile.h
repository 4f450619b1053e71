#pragma once
// Replaces a file's whole content so that a crash or a power cut at any instant leaves either the
// old file or the new one, never a mix: the text goes to a temporary file beside it, is flushed to
// disk, renamed over the old file, and the folder is flushed so that the rename itself lasts.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False, with what failed in *error, when any step fails; the old file is then left as it was and
// the temporary file is removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                         std::string* error);

}  // namespace engine
