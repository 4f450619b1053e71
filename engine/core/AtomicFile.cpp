#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data, std::string* error) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = ErrnoText("write");
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool EnsurePrivateFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // Each missing level is created private to the user.
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (fs::is_directory(partial, ec)) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = ErrnoText("mkdir " + partial.string());
            return false;
        }
    }
    return fs::is_directory(folder, ec);
}

bool CanCreateFilesIn(const fs::path& folder, std::string* error) {
    const fs::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = ErrnoText("open");
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool ReplaceFileDurably(const fs::path& file, std::string_view text, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!EnsurePrivateFolder(folder, error)) return false;
    const fs::path tmp =
        folder / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = ErrnoText("open");
        return false;
    }
    bool ok = WriteAll(fd, text, error);
    if (ok && ::fsync(fd) != 0) {
        *error = ErrnoText("fsync");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        *error = ErrnoText("close");
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        *error = ErrnoText("rename");
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is flushed.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        *error = ErrnoText("open folder");
        return false;
    }
    const bool synced = ::fsync(dir) == 0;
    if (!synced) *error = ErrnoText("fsync folder");
    ::close(dir);
    return synced;
}

}  // namespace engine
