/*
 * Keeps the game's identifiers, addresses and request timeout in one process-wide state, filled
 * from JSON. Load starts from empty values, applies the shipped resource and then an optional file
 * from the data directory, so a later text overrides an earlier one member by member. Each text
 * goes through Apply, which checks every member against its rule and keeps the earlier value when
 * the check fails. The getters load the shipped resource themselves if nothing has been loaded
 * yet.
 */
#include "services/common/CommonConfigs.h"

#include <array>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Excerpt.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace services {
namespace {

// Indexes kValueRules, the compiled patterns and State::values alike, so the order here must match
// the rows of kValueRules. kValueCount stays last: it sizes the arrays and also stands for "no
// such member" in Apply.
enum Value {
    kAppId,
    kRewarded,
    kInterstitial,
    kBanner,
    kUmengKey,
    kEmail,
    kMoreAndroid,
    kMoreIos,
    kBackendAddress,
    kProbeUrl,
    kAppUrl,
    kValueCount
};

// The pattern has to match the whole value, not just a part of it.
struct ValueRule {
    const char* name;
    const char* form;  // what the log says the value should look like
    const char* pattern;
};

// One row for each Value, in the same order. A missing row would still compile and leave null
// pointers at the end of the array.
constexpr std::array<ValueRule, kValueCount> kValueRules = {{
    {"Admob_Android_AppId", "ca-app-pub-<16 digits>~<10 digits>",
     R"(ca-app-pub-[0-9]{16}~[0-9]{10})"},
    {"Admob_Android_RewardViedio", "ca-app-pub-<16 digits>/<10 digits>",
     R"(ca-app-pub-[0-9]{16}/[0-9]{10})"},
    {"Admob_Android_Interstitial", "ca-app-pub-<16 digits>/<10 digits>",
     R"(ca-app-pub-[0-9]{16}/[0-9]{10})"},
    {"Admob_Android_Banner", "ca-app-pub-<16 digits>/<10 digits>",
     R"(ca-app-pub-[0-9]{16}/[0-9]{10})"},
    {"Umeng_Android_Key", "24 lowercase hexadecimal characters", R"([0-9a-f]{24})"},
    {"EmailPath", "an e-mail address", R"([^@\s]+@[^@\s]+\.[^@\s]+)"},
    {"MoreGame_Android_Url", "an http(s) address", R"(https?://\S+)"},
    {"MoreGame_IOS_Url", "an http(s) address", R"(https?://\S+)"},
    {"Backend_Address", "an http(s) address whose path is /api/main/report/",
     R"(https?://[^/\s?#@]+/api/main/report/)"},
    {"Backend_ProbeUrl", "an http(s) address", R"(https?://\S+)"},
    {"AppUrl", "an http(s) address", R"(https?://\S+)"},
}};

// The one numeric setting, so Apply handles it apart from the text rules.
constexpr const char* kTimeoutName = "Http_TimeoutSeconds";
// The message in Apply spells this limit out as 600, so both must change together.
constexpr double kMaxTimeoutSeconds = 600.0;
// Used when no file sets it: generous, so only a server that has stopped answering reaches it.
constexpr double kFallbackTimeoutSeconds = 60.0;

// No identifier, address or e-mail address comes near this. The cap also keeps the pattern
// matcher safe: std::regex recurses once per character and overflows the stack on a value of a
// few ten thousand characters, which a configuration file may well hold.
constexpr std::size_t kMaxValueLength = 512;
// A member name is echoed as a short, visible excerpt: the file is outside data, and a newline in a
// name would otherwise start a log line of its own.
constexpr std::size_t kMaxEchoedName = 64;

// A value that no text has set stays an empty string.
struct State {
    bool loaded = false;
    std::array<std::string, kValueCount> values;
    double timeoutSeconds = kFallbackTimeoutSeconds;
};

State& S() {
    static State state;
    return state;
}

// Compiled once: a pattern takes far longer to compile than to match.
const std::regex& Pattern(std::size_t index) {
    static const std::array<std::regex, kValueCount> patterns = [] {
        std::array<std::regex, kValueCount> compiled;
        for (std::size_t i = 0; i < kValueCount; ++i)
            compiled[i] = std::regex(kValueRules[i].pattern);
        return compiled;
    }();
    return patterns[index];
}

// Members are judged one at a time, so a refused one does not stop the others from taking effect.
void Apply(std::string_view text, const std::string& where) {
    std::string error;
    const auto doc = engine::ParseJsonLimited(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Configuration " + where + " is not a JSON object" +
                           (error.empty() ? "" : " (" + error + ")") + "; it is ignored");
        return;
    }
    for (const auto& [name, value] : doc->items()) {
        if (name == kTimeoutName) {
            // The type is tested first because get<double> throws on a string. 0 is refused, 0.5
            // and 600 are accepted, and 601 is refused.
            if (!value.is_number() || !(value.get<double>() > 0.0) ||
                value.get<double>() > kMaxTimeoutSeconds) {
                engine::Log::Error("Configuration " + where + ": \"" + name +
                                   "\" must be a number of seconds above 0 and at most 600; the "
                                   "earlier value is kept");
            } else {
                S().timeoutSeconds = value.get<double>();
            }
            continue;
        }
        std::size_t index = kValueCount;
        for (std::size_t i = 0; i < kValueCount; ++i) {
            if (name == kValueRules[i].name) index = i;
        }
        if (index == kValueCount) {
            engine::Log::Warning("Configuration " + where + ": unknown member " +
                                 engine::QuotedExcerpt(name, kMaxEchoedName));
            continue;
        }
        const ValueRule& rule = kValueRules[index];
        // The order matters: get_ref throws on a value that is not a string, and the length must
        // be checked before the matcher sees the text.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxValueLength ||
            !std::regex_match(value.get_ref<const std::string&>(), Pattern(index))) {
            engine::Log::Error("Configuration " + where + ": \"" + name + "\" must be " +
                               rule.form + "; the earlier value is kept");
            continue;
        }
        S().values[index] = value.get<std::string>();
    }
}

// The reference points into the shared state, so a later Load or ApplyText can change the text
// behind it; copy the value to keep it.
const std::string& Get(Value which) {
    if (!S().loaded) CommonConfigs::Load({});
    return S().values[which];
}

}  // namespace

void CommonConfigs::Load(const std::filesystem::path& dataDir) {
    State& s = S();
    // Set even if the resource turns out to be missing, so the getters do not search for it again
    // on every call.
    s.loaded = true;
    // Clears whatever earlier files or ApplyText had set, so a second Load does not build on the
    // first.
    s.values = {};
    s.timeoutSeconds = kFallbackTimeoutSeconds;
    if (const auto shipped = engine::Resources::LoadText(kResource)) {
        Apply(*shipped, "\"" + std::string(kResource) + "\"");
    } else {
        engine::Log::Error("Configuration \"" + std::string(kResource) +
                           "\" was not found; advertisement and contact identifiers are empty");
    }
    if (dataDir.empty()) return;
    const std::filesystem::path file = dataDir / kFileName;
    // With the error code, a path that cannot be examined does not throw. A missing file is normal
    // and goes unlogged.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Apply(text.str(), file.string());
}

void CommonConfigs::ApplyText(std::string_view text, std::string_view where) {
    // Loading comes first, because otherwise the first getter would call Load and wipe the values
    // applied here.
    if (!S().loaded) Load({});
    Apply(text, std::string(where));
}

const std::string& CommonConfigs::Admob_Android_AppId() {
    return Get(kAppId);
}
const std::string& CommonConfigs::Admob_Android_RewardViedio() {
    return Get(kRewarded);
}
const std::string& CommonConfigs::Admob_Android_Interstitial() {
    return Get(kInterstitial);
}
const std::string& CommonConfigs::Admob_Android_Banner() {
    return Get(kBanner);
}
const std::string& CommonConfigs::Umeng_Android_Key() {
    return Get(kUmengKey);
}
const std::string& CommonConfigs::EmailPath() {
    return Get(kEmail);
}
const std::string& CommonConfigs::MoreGame_Android_Url() {
    return Get(kMoreAndroid);
}
const std::string& CommonConfigs::MoreGame_IOS_Url() {
    return Get(kMoreIos);
}
const std::string& CommonConfigs::Backend_Address() {
    return Get(kBackendAddress);
}
const std::string& CommonConfigs::Backend_ProbeUrl() {
    return Get(kProbeUrl);
}
const std::string& CommonConfigs::AppUrl() {
    return Get(kAppUrl);
}
double CommonConfigs::Http_TimeoutSeconds() {
    // Repeats the check in Get, since the timeout is not stored among the text values.
    if (!S().loaded) CommonConfigs::Load({});
    return S().timeoutSeconds;
}

}  // namespace services
