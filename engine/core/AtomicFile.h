#pragma once
// The durable replacement of one file: the text goes to a temporary file beside it, is flushed to
// the disk, renamed over the old file, and the folder is flushed so that the rename lasts too. A
// process killed at any instant leaves the old file or the new one, never a mix. Blocking: the
// preferences store calls it on its I/O thread only, the utility library's text store directly.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Creates the folder (mode 0700) and its missing parents; false with the reason when it cannot.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string* error);

// Whether a file can be created in the folder, tried with a short-lived file of its own: a folder
// that exists is not yet one the program may write (another owner, a read-only disk).
bool CanCreateFilesIn(const std::filesystem::path& folder, std::string* error);

// Replaces `file` with `text` as above, creating its folder when it is missing. At most one
// replacement of a given file may run at a time in a process (they share the temporary name).
bool ReplaceFileDurably(const std::filesystem::path& file, std::string_view text,
                        std::string* error);

// The temporary name ReplaceFileDurably writes `file` through in the process `pid`:
// ".<name>.tmp-<pid>" beside it.
std::filesystem::path TemporaryFileOf(const std::filesystem::path& file, long pid);

// Removes the temporary files that replacements of `file` left when their process was killed,
// and returns how many. Only stale ones go: the writer's process is gone, or the process that has
// its number now started after the file was last written (the number was reused). The temporary
// file of a writer still at work is never touched.
int RemoveStaleTemporaryFiles(const std::filesystem::path& file);

}  // namespace engine
