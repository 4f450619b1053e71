#pragma once
// An installed or unpacked copy of the game, run the way a player's launcher would, from a folder
// that is neither the build tree nor the copy's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Commands.h"

namespace packaging_test {

// What a headless run of that program says about itself.
struct Played {
    int exitCode = -1;
    std::string output;
    std::string scene;
    std::string scoreCaption;  // the cube game's score label, from the language table
    int errors = 0;
};

inline Played PlayHeadless(const std::filesystem::path& program, const std::filesystem::path& dir) {
    Played p;
    const std::filesystem::path dump = dir / "d.json";
    std::filesystem::remove(dump);
    const Result r =
        Shell({program.string(), "--headless", "--frames", "120", "--seed", "1", "--lang", "en",
               "--data-dir", (dir / "data").string(), "--dump", dump.string()},
              "cd / && env -u DISPLAY -u WAYLAND_DISPLAY");
    p.exitCode = r.exitCode;
    p.output = r.output;
    const nlohmann::json d = ReadJson(dump);
    if (!d.is_object()) return p;
    p.scene = d.value("scene", "");
    for (const auto& line : d["log"])
        p.errors += line.value("level", "") == "error";
    for (const auto& o : d["objects"])
        if (o.value("path", "") == "Canvas/CurrentScore")
            p.scoreCaption = o["state"]["Text"].value("text", "");
    return p;
}

// The folder `--help` says the assets are read from.
inline std::string AssetFolderOf(const std::filesystem::path& program) {
    const Result r = Shell({program.string(), "--help"}, "cd / &&");
    const std::string key = "  assets              ";
    const auto at = r.output.find(key);
    if (at == std::string::npos) return "";
    const auto end = r.output.find('\n', at);
    return r.output.substr(at + key.size(), end - at - key.size());
}

}  // namespace packaging_test
