#pragma once
// Runs shell commands for the packaging tests and reads what they leave behind; quoting, JSON and
// fresh folders as the scenarios have them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/ProcessRunner.h"

namespace packaging_test {

using scenario::FreshFolder;
using scenario::Quote;
using scenario::ReadJson;

using Result = scenario::RunResult;

inline std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + Quote(w);
    return out;
}

// prefix: shell text put before the command (a cd, variables).
inline Result Shell(const std::vector<std::string>& command, const std::string& prefix = "") {
    return scenario::RunCommand(prefix + " " + Join(command));
}

inline bool HasProgram(const std::string& name) {
    return Shell({"sh", "-c", "command -v " + name}).exitCode == 0;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height from a PNG file's header, or 0 x 0.
inline std::pair<int, int> PngSize(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

}  // namespace packaging_test
