/*
 * Turns the argument list into an Options value or a one-line error, and builds the help texts.
 * ParseCommandLine walks the arguments once: switches set a flag directly, while options with a
 * value go through a table of handlers that check the text and store it. The first error ends the
 * parse with exit code 2 and no options, so a caller never sees a half-filled set. Nothing is
 * printed or opened here; help and version are merely recorded for the caller to act on.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Excerpt.h"

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and fails. Empty text, leading spaces, a plus sign and values
// beyond 64 bits fail too.
bool ParseInt(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also accepts "inf" and "nan"; neither is a usable length of time, and a NaN would
    // slip past the caller's s < 0 test.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::string UsageText() {
    return "Usage: plozar [options]\n"
           "  --data-dir DIR      where the preferences live (default $XDG_DATA_HOME/plozar)\n"
           "  --lang CODE         use this language instead of the system's (e.g. ar, zh-Hant)\n"
           "  --seed N            seed the random generator\n"
           "  --size WxH          window size in pixels (default 540x960)\n"
           "  --headless          no window, no sound, a virtual clock at 60 frames per second\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --script FILE       play scripted input from FILE\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --dump FILE         write the state at the end as JSON\n"
           "  --autoplay          let a simple bot play the cube game\n"
           "  --help              show this help\n"
           "  --version           show the version\n";
}

std::string FoldersText(const std::filesystem::path& dataFolder,
                        const std::filesystem::path& assetFolder) {
    return "Folders:\n"
           "  data folder         " +
           dataFolder.string() +
           "\n"
           "  assets              " +
           (assetFolder.empty() ? std::string("none found: the game's texts are missing")
                                : assetFolder.string()) +
           "\n";
}

// The handlers capture the local options by reference, so the table must not outlive this call. A
// repeated flag overwrites the earlier value, so the last one wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string message) {
        return ParseResult{std::nullopt, "plozar: " + message + " (see --help)", 2};
    };
    using Handler = std::function<std::string(const std::string&)>;
    // Flags with a value: each handler returns an error text, or nothing when the value is good.
    const std::map<std::string, Handler> valued = {
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return v.empty() ? std::string("--data-dir needs a folder") : std::string();
         }},
        {"--lang",
         [&](const std::string& v) {
             o.lang = v;
             return v.empty() ? std::string("--lang needs a language code") : std::string();
         }},
        {"--seed",
         [&](const std::string& v) {
             std::int64_t n = 0;
             // Parsed as signed so that a minus sign gets this message; the largest seed is
             // therefore 2^63 - 1.
             if (!ParseInt(v, n) || n < 0) return std::string("--seed needs a whole number >= 0");
             o.seed = static_cast<std::uint64_t>(n);
             return std::string();
         }},
        {"--size",
         [&](const std::string& v) {
             const auto x = v.find('x');
             std::int64_t w = 0, h = 0;
             // The split is at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves
             // "600x2" for the height and fails. The range check comes before the casts, so both
             // sides fit an int.
             if (x == std::string::npos || !ParseInt(v.substr(0, x), w) ||
                 !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                 return std::string("--size needs WxH with each side from 64 to 8192");
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return std::string();
         }},
        {"--frames",
         [&](const std::string& v) {
             std::int64_t n = 0;
             if (!ParseInt(v, n) || n < 0) return std::string("--frames needs a whole number >= 0");
             o.frames = n;
             return std::string();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             if (!ParseDouble(v, s) || s < 0) return std::string("--seconds needs a number >= 0");
             o.seconds = s;
             return std::string();
         }},
        {"--script",
         [&](const std::string& v) {
             o.scriptPath = v;
             return v.empty() ? std::string("--script needs a file") : std::string();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshotPath = v;
             return v.empty() ? std::string("--screenshot needs a file") : std::string();
         }},
        {"--dump",
         [&](const std::string& v) {
             o.dumpPath = v;
             return v.empty() ? std::string("--dump needs a file") : std::string();
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Only the first = splits, so a value may contain more of them: "--dump=a=b.json" gives
        // the file "a=b.json".
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            hasInlineValue = true;
        }
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (auto it = valued.find(flag); it != valued.end()) {
            if (!hasInlineValue) {
                // The next argument is taken whatever it looks like, so "--seed -5" reaches the
                // handler and gets its range message. Advancing i keeps the value from being read
                // as a flag.
                if (i + 1 >= args.size()) return fail(flag + " needs a value");
                value = args[++i];
            }
            if (std::string error = it->second(value); !error.empty()) return fail(error);
        } else {
            return fail("unknown option " + engine::QuotedExcerpt(args[i]));
        }
    }
    // The usage line gives them as alternatives: which one would end the run is not for us to
    // guess.
    if (o.frames && o.seconds) return fail("--frames and --seconds are alternatives; give one");
    // Reached only when every argument was good: a bad option after --help still gives the error,
    // not the help.
    return ParseResult{o, "", 0};
}

}  // namespace app
