/*
 * Reads a whole regular file into a string, or gives a reason why not. The path is opened first
 * and the descriptor is examined afterwards, so the type check and the reads concern the same file
 * even if the path is replaced in between. Each failure after a successful open closes the
 * descriptor before returning.
 */
#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::optional<std::string> ReadScriptFile(const std::string& path, std::string* error) {
    std::string ignored;
    // Lets the failure branches write through error without testing it for null.
    if (!error) error = &ignored;
    // Non-blocking, so that opening a pipe nobody writes to cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        *error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = std::string("is ") +
                 (S_ISREG(info.st_mode) ? "not readable" : KindOf(info.st_mode)) +
                 ", not a script file";
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    while (true) {
        // Reads at most 64 KiB at a time. The limit is tested before the append, so text never
        // exceeds kMaxScriptBytes: a file of exactly 4 MiB is accepted, one byte more is not.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no failure; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = std::string("cannot be read (") + std::strerror(errno) + ")";
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The size is checked as it is read: the file may grow after it was looked at.
        if (text.size() + static_cast<std::size_t>(n) > kMaxScriptBytes) {
            *error = "is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                     " MiB, more than any script needs";
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace app
