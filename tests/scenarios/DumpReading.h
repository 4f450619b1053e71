#pragma once
// Reading what a run left behind: whether an object of its dump is active, its log and
// advertisement state, and the analytics file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProcessRunner.h"

namespace scenario {

inline bool Active(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = FindObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

// How many log lines of the dump read exactly so.
inline int LogCount(const nlohmann::json& dump, const std::string& text) {
    int n = 0;
    for (const auto& line : dump["log"])
        n += line["text"] == text;
    return n;
}

// Warnings and errors; info and debug lines are the normal run.
inline int Problems(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& line : dump["log"])
        n += line["level"] == "warning" || line["level"] == "error";
    return n;
}

// The simulated ad network's part of a dump.
inline const nlohmann::json& Ads(const nlohmann::json& dump) {
    static const nlohmann::json none;
    const nlohmann::json* canvas = FindObject(dump, "AdCanvas");
    return canvas ? (*canvas)["state"]["AdScreen"] : none;
}

// The names of the analytics events in the file, in order.
inline std::vector<std::string> EventNames(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
}

}  // namespace scenario
