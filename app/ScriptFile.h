#pragma once
// Reading the file named by --script. It is outside input like any other: only a regular file is
// read (a folder would read as an empty script, a device such as /dev/zero or a pipe would never
// end), and only up to a size no hand-written or generated script comes near.
#include <cstddef>
#include <optional>
#include <string>

namespace app {

inline constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

// The file's text, or nothing with the reason ("is a folder, not a file", "is larger than 4 MiB").
std::optional<std::string> ReadScriptFile(const std::string& path, std::string* error);

}  // namespace app
