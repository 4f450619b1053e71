#pragma once
// Runs the plozar program as a child process and collects its exit code and output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace scenario {

// The folders this process's cases made: removed when the run ends with every case passed; a
// failed run keeps them, with the dumps and pictures that show why.
class ScenarioFolders : public ::testing::Environment {
public:
    void Add(const std::filesystem::path& dir) { _dirs.push_back(dir); }
    void TearDown() override {
        if (!::testing::UnitTest::GetInstance()->Passed()) return;
        std::error_code ec;
        for (const auto& dir : _dirs)
            std::filesystem::remove_all(dir, ec);
    }

private:
    std::vector<std::filesystem::path> _dirs;
};

// gtest owns the environment; one for the whole test program.
inline ScenarioFolders* const kScenarioFolders =
    static_cast<ScenarioFolders*>(::testing::AddGlobalTestEnvironment(new ScenarioFolders));

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A shell command line; its output is what it writes to stdout and stderr.
inline RunResult RunCommand(const std::string& commandLine) {
    const std::string cmd = commandLine + " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        result.output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline RunResult RunPlozar(const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = env + " " + Quote(PLOZAR_EXE);
    for (const auto& a : args)
        cmd += " " + Quote(a);
    return RunCommand(cmd);
}

// The usual headless run of a case: the seed, its own data folder in `dir` and a dump of the end
// at `dir/dumpName`, then `more`.
inline std::vector<std::string> HeadlessArgs(const std::filesystem::path& dir,
                                             const std::string& dumpName,
                                             std::vector<std::string> more = {},
                                             const std::string& seed = "1") {
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     seed,
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--dump",
                                     (dir / dumpName).string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// A fresh folder per test for data, scripts and dumps.
inline std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("plozar-scenario-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    kScenarioFolders->Add(dir);
    return dir;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

inline const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

}  // namespace scenario
