#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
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

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                         std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::filesystem::path tmp =
        folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = ErrnoText("open");
        return false;
    }
    bool ok = WriteAll(fd, data, error);
    if (ok && ::fsync(fd) != 0) {
        *error = ErrnoText("fsync");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        *error = ErrnoText("close");
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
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
