/*
 * Runs a child with fork and execve, sends both its output streams to one file and collects its
 * end with waitpid. Poll and Wait share _end: whichever collects the child first stores the
 * result, and later calls return it without asking the system again. Kill and the destructor check
 * it too, since a collected pid may already belong to another process.
 */
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace plozar_tools {
namespace {

ProcessEnd EndOf(int status) {
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::filesystem::path& output,
                 const std::map<std::string, std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Inherited values named in extraEnv are dropped here; the next loop adds back the
        // non-empty ones, so {"A", ""} leaves A unset.
        if (!extraEnv.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : extraEnv)
        if (!value.empty()) env.push_back(name + "=" + value);
    std::vector<std::string> args = argv;
    // These point into args and env, which must not change before execve.
    std::vector<char*> argp, envp;
    for (auto& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    _pid = ::fork();
    // If execve fails, started() is still true and the end reads as exit code 127.
    if (_pid == 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    ::close(fd);
}

Process::~Process() {
    if (_pid > 0 && !_end) {
        ::kill(_pid, SIGKILL);
        Wait();
    }
}

std::optional<ProcessEnd> Process::Poll() {
    if (_end || _pid <= 0) return _end;
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) == _pid) _end = EndOf(status);
    return _end;
}

ProcessEnd Process::Wait() {
    if (_end || _pid <= 0) return _end.value_or(ProcessEnd{});
    int status = 0;
    pid_t got = -1;
    do {
        got = ::waitpid(_pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    _end = got == _pid ? EndOf(status) : ProcessEnd{false, -1};
    return *_end;
}

void Process::Kill(int signal) {
    if (_pid > 0 && !_end) ::kill(_pid, signal);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace plozar_tools
