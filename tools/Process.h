#pragma once
// Starting the game as a child process for the test tools (kill sweep, soak): its output goes to a
// file, its end is collected without blocking, and it can be killed at any instant.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plozar_tools {

struct ProcessEnd {
    bool exited = false;  // false: ended by a signal
    int code = 0;         // the exit code, or the signal's number
};

class Process {
public:
    // `extraEnv`: variables set for the child beside the tool's own environment; an empty value
    // unsets the variable.
    Process(const std::vector<std::string>& argv, const std::filesystem::path& output,
            const std::map<std::string, std::string>& extraEnv = {});
    // Kills a child still running and collects it.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    // The end, once the child has ended; nothing while it runs. Never blocks.
    std::optional<ProcessEnd> Poll();
    // Blocks until the child has ended.
    ProcessEnd Wait();
    void Kill(int signal);

private:
    pid_t _pid = -1;
    std::optional<ProcessEnd> _end;
};

std::string ReadText(const std::filesystem::path& path);

}  // namespace plozar_tools
