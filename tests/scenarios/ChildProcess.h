#pragma once
// The plozar program running beside the test: started with its output going to a file, so that
// the test can wait for what it says, signal it while it runs and collect how it ended. The
// process itself is the one the kill sweep and the soak start the game with.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Process.h"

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
        : _output(outputFile), _process(WithProgram(args), outputFile, env) {}

    bool started() const { return _process.started(); }
    std::string output() const { return plozar_tools::ReadText(_output); }

    // Polls until done() holds or the program has ended; false when it does not hold then. The
    // deadline only ends a test whose program hangs.
    bool WaitUntil(const std::function<bool()>& done, double deadlineSeconds = 120.0) {
        const auto until = Clock::now() + std::chrono::duration<double>(deadlineSeconds);
        while (Clock::now() < until) {
            if (done()) return true;
            if (Ended()) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    void Signal(int sig) { _process.Kill(sig); }

    // How the program ended; a program still running at the deadline is killed.
    End Wait(double deadlineSeconds = 120.0) {
        WaitUntil([] { return false; }, deadlineSeconds);
        if (!started()) return End{};
        if (!Ended()) {
            _process.Kill(SIGKILL);
            _process.Wait();
            return End{};
        }
        const plozar_tools::ProcessEnd end = _process.Wait();
        return End{end.exited, end.code};
    }

private:
    using Clock = std::chrono::steady_clock;

    static std::vector<std::string> WithProgram(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {PLOZAR_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    // True once the program has ended (or never started).
    bool Ended() { return !started() || _process.Poll().has_value(); }

    std::filesystem::path _output;
    plozar_tools::Process _process;
};

}  // namespace scenario
