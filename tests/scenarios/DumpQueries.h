#pragma once
// Questions a scenario asks of a dump: whether an object is active, how often a line was logged,
// how many warnings and errors the run wrote.
#include <string>

#include <nlohmann/json.hpp>

#include "ProcessRunner.h"

namespace scenario {

inline bool Active(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = FindObject(dump, path);
    return o && (*o)["active"].get<bool>();
}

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

}  // namespace scenario
