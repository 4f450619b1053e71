#pragma once
// Runs shell commands for the packaging tests and reads what they leave behind.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace packaging_test {

struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + Quote(w);
    return out;
}

// prefix: shell text put before the command (a cd, variables).
inline Result Shell(const std::vector<std::string>& command, const std::string& prefix = "") {
    const std::string cmd = prefix + " " + Join(command) + " 2>&1";
    Result result;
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

inline bool HasProgram(const std::string& name) {
    return Shell({"sh", "-c", "command -v " + name}).exitCode == 0;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

inline std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("plozar-packaging-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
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
