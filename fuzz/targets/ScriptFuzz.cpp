// The script file as the program checks it before a run: any text is either a list of commands
// the player can carry out or refused with the number of a line it has; a refusal quotes only a
// short excerpt of the input; every number a command carries converts safely to what it drives.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::ScriptAbilities abilities;
    abilities.click = true;
    abilities.screenshot = true;
    abilities.ads = true;
    abilities.sceneExists = [](const std::string& name) {
        return name == "Plozar" || name == "Demo";
    };
    const app::ScriptParse parsed = app::ParseScript(text, abilities);
    if (!parsed.ok()) {
        PLOZAR_FUZZ_CHECK(parsed.commands.empty(), "nothing of a refused script runs");
        PLOZAR_FUZZ_CHECK(parsed.error.rfind("line ", 0) == 0, "a refusal names its line");
        // The longest usage text and two excerpts fit in this, whatever the input.
        PLOZAR_FUZZ_CHECK(parsed.error.size() < 400, "a refusal stays short");
        return 0;
    }
    int previousLine = 0;
    for (const app::ScriptCommand& cmd : parsed.commands) {
        PLOZAR_FUZZ_CHECK(cmd.line > previousLine, "commands in the order of their lines");
        previousLine = cmd.line;
        for (double v : cmd.numbers) {
            PLOZAR_FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= 1e15,
                              "numbers that convert to a frame count and a coordinate");
        }
        if (cmd.kind == app::ScriptCommand::Kind::Frames)
            PLOZAR_FUZZ_CHECK(cmd.numbers[0] == std::floor(cmd.numbers[0]), "whole frames");
        if (cmd.kind == app::ScriptCommand::Kind::Wait)
            PLOZAR_FUZZ_CHECK(cmd.numbers[0] >= 0.0, "no wait into the past");
    }
    return 0;
}
