#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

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

// When the process `pid` started, in seconds since the epoch (whole seconds of the boot time plus
// clock ticks); nothing when the system does not say.
std::optional<double> ProcessStartTime(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name in parentheses may hold spaces and parentheses of its own.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // After the name: state is field 3, the start time field 22.
    for (int i = 3; i <= 22; ++i) {
        if (!(fields >> field)) return std::nullopt;
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    std::ifstream machine("/proc/stat");
    double bootTime = -1.0;
    for (std::string word; machine >> word;) {
        if (word == "btime") {
            machine >> bootTime;
            break;
        }
    }
    if (ticksPerSecond <= 0 || bootTime < 0.0) return std::nullopt;
    char* end = nullptr;
    const double ticks = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) return std::nullopt;
    return bootTime + ticks / static_cast<double>(ticksPerSecond);
}

// A writer's number from the end of a temporary file's name; nothing for any other name.
std::optional<long> WriterOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 10) return std::nullopt;
    long pid = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        pid = pid * 10 + (ch - '0');
    }
    // kill() takes 0 and negative numbers for groups; no writer has them.
    if (pid <= 0 || pid > INT_MAX) return std::nullopt;
    return pid;
}

}  // namespace

fs::path TemporaryFileOf(const fs::path& file, long pid) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    return folder / ("." + file.filename().string() + ".tmp-" + std::to_string(pid));
}

int RemoveStaleTemporaryFiles(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = "." + file.filename().string() + ".tmp-";
    // Boot time is known to the second only: a file is older than a process's start only when it
    // is older by more than that.
    constexpr double kClockSlack = 2.0;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<long> pid = WriterOf(name, prefix);
        if (!pid) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        bool stale = ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH;
        if (!stale) {
            const double written =
                static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec * 1e-9;
            const std::optional<double> started = ProcessStartTime(*pid);
            stale = started && written < *started - kClockSlack;
        }
        if (stale && ::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool EnsurePrivateFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // Each missing level is created private to the user.
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (fs::is_directory(partial, ec)) continue;
        if (::mkdir(partial.c_str(), 0700) != 0) {
            if (errno == EEXIST && fs::is_directory(partial, ec)) continue;  // made meanwhile
            if (errno == EEXIST) {
                if (error) *error = "mkdir " + partial.string() + ": exists and is not a folder";
            } else if (error) {
                *error = ErrnoText("mkdir " + partial.string());
            }
            return false;
        }
    }
    if (fs::is_directory(folder, ec)) return true;
    if (error) *error = folder.string() + ": not a folder";
    return false;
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
    const fs::path tmp = TemporaryFileOf(file, ::getpid());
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
