// The command line: the input, split at its NUL bytes, is the program's argument list (as the
// kernel hands it over, an argument never holds a NUL). Whatever it is, the result is options
// that can be run or a refusal with exit code 2 whose message quotes only an excerpt of it.
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const app::ParseResult result = app::ParseCommandLine(args);
    if (!result.options) {
        PLOZAR_FUZZ_CHECK(result.exitCode == 2, "a refused command line exits with 2");
        PLOZAR_FUZZ_CHECK(!result.message.empty() && result.message.size() < 200,
                          "and says why in a short line");
        return 0;
    }
    const app::Options& o = *result.options;
    PLOZAR_FUZZ_CHECK(!(o.frames && o.seconds), "--frames and --seconds are alternatives");
    PLOZAR_FUZZ_CHECK(!o.frames || *o.frames >= 0, "no negative frame count");
    PLOZAR_FUZZ_CHECK(!o.seconds || (*o.seconds >= 0.0 && *o.seconds == *o.seconds),
                      "seconds of 0 or more");
    PLOZAR_FUZZ_CHECK(o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192,
                      "a window of a drawable size");
    return 0;
}
