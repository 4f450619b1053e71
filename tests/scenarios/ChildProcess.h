#pragma once
// The plozar program running beside the test: started with its output going to a file, so that
// the test can wait for what it says, signal it while it runs and collect how it ended.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace scenario {

class ChildProcess {
public:
    struct End {
        bool exited = false;  // false: ended by a signal, or still running at the deadline
        int code = -1;        // the exit code, or the signal's number
    };

    // env: variables to set (an empty value unsets the variable).
    ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                 const std::map<std::string, std::string>& env = {})
        : _output(outputFile) {
        std::vector<std::string> argv = {PLOZAR_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> envp;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.count(entry.substr(0, entry.find('=')))) envp.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (!value.empty()) envp.push_back(name + "=" + value);
        std::vector<char*> argvp, envpp;
        for (auto& a : argv)
            argvp.push_back(a.data());
        argvp.push_back(nullptr);
        for (auto& e : envp)
            envpp.push_back(e.data());
        envpp.push_back(nullptr);

        const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::execve(argvp[0], argvp.data(), envpp.data());
            ::_exit(127);
        }
        ::close(fd);
    }
    ~ChildProcess() {
        if (_pid > 0 && !_end) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _pid > 0; }
    std::string output() const {
        std::ifstream in(_output);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Polls until done() holds or the program has ended; false when it does not hold then. The
    // deadline only ends a test whose program hangs.
    bool WaitUntil(const std::function<bool()>& done, double deadlineSeconds = 120.0) {
        const auto until = Clock::now() + std::chrono::duration<double>(deadlineSeconds);
        while (Clock::now() < until) {
            if (done()) return true;
            if (Poll()) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    void Signal(int sig) const {
        if (_pid > 0 && !_end) ::kill(_pid, sig);
    }

    // How the program ended; a program still running at the deadline is killed.
    End Wait(double deadlineSeconds = 120.0) {
        WaitUntil([] { return false; }, deadlineSeconds);
        if (!_end && _pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
            _end = End{};
        }
        return _end.value_or(End{});
    }

private:
    using Clock = std::chrono::steady_clock;

    // True once the program has ended.
    bool Poll() {
        if (_end) return true;
        if (_pid <= 0) return true;
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) != _pid) return false;
        End end;
        end.exited = WIFEXITED(status);
        end.code = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
        _end = end;
        return true;
    }

    std::filesystem::path _output;
    pid_t _pid = -1;
    std::optional<End> _end;
};

}  // namespace scenario
