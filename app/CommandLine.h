#pragma once
// The command line of plozar: flags parsed into Options, or a message and an exit code.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;  // empty: the default data folder
    std::string lang;
    std::optional<std::uint64_t> seed;
    int width = 540;
    int height = 960;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string scriptPath;
    std::string screenshotPath;
    std::string dumpPath;
    bool autoplay = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string message;  // what to print when options is empty
    int exitCode = 0;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// The folders a run uses, for --help: the data folder and the assets' folder (empty: none found).
std::string FoldersText(const std::filesystem::path& dataFolder,
                        const std::filesystem::path& assetFolder);

}  // namespace app
