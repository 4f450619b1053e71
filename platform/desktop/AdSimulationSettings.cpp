/*
 * Settles the simulated ad network's timings, fill chances and reward by laying JSON texts over
 * the values the struct starts with. Load applies the shipped resource first and the data folder's
 * file second, so a member in the later text wins and one it leaves out keeps its value. Apply
 * walks the parsed object and hands values to a Reader, which checks them and either stores them
 * or logs why not. Members are stored one by one as they are met, so a bad one does not undo the
 * good ones beside it.
 */
#include "platform/desktop/AdSimulationSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Excerpt.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace platform {
namespace {

constexpr std::size_t kMaxRewardTypeLength = 64;
constexpr double kMaxRewardAmount = 1e9;
// Unknown member names come from the data file: echoed as a short, visible excerpt, so that a
// newline in one cannot start a log line of its own.
constexpr std::size_t kMaxEchoedName = 64;

using Json = nlohmann::json;

// Checks single values for Apply; where is a view, so the source's name must outlive the Reader. A
// refused value leaves its target untouched, which is what keeps the earlier setting in force.
struct Reader {
    std::string_view where;

    void Reject(const std::string& member, const char* form) const {
        engine::Log::Error("Ad network settings " + std::string(where) + ": \"" + member +
                           "\" must be " + form + "; the earlier value is kept");
    }
    void Unknown(const std::string& member) const {
        engine::Log::Warning("Ad network settings " + std::string(where) + ": unknown member " +
                             engine::QuotedExcerpt(member, kMaxEchoedName));
    }
    void Seconds(const Json& value, const std::string& member, double& out) const {
        // The type test must come first, because get<double>() throws on a value that is not a
        // number. Finiteness is tested apart from the range, since NaN compares false with both
        // bounds and would slip through. Both 0 and 600 are accepted.
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            value.get<double>() < 0.0 || value.get<double>() > AdSimulationSettings::kMaxSeconds) {
            Reject(member, "a number of seconds from 0 to 600");
            return;
        }
        out = value.get<double>();
    }
    void Fill(const Json& value, const std::string& member, AdSimulationSettings& s,
              AdKind kind) const {
        // The two words are stored as the chances 1.0 and 0.0, so a setting has one numeric form
        // afterwards: "never" and 0 behave alike, and 0.25 is stored as it is.
        if (value.is_string() && value.get_ref<const std::string&>() == "always") {
            s.SetFill(kind, 1.0);
        } else if (value.is_string() && value.get_ref<const std::string&>() == "never") {
            s.SetFill(kind, 0.0);
        } else if (value.is_number() && std::isfinite(value.get<double>()) &&
                   value.get<double>() >= 0.0 && value.get<double>() <= 1.0) {
            s.SetFill(kind, value.get<double>());
        } else {
            Reject(member, "\"always\", \"never\" or a chance from 0 to 1");
        }
    }
};

}  // namespace

// A text that does not parse to an object changes nothing, whereas an object with some bad members
// still applies the others. A text of {"loadDelay": 2, "closeDelay": 601} sets loadDelay to 2 and
// leaves closeDelay as it was.
void AdSimulationSettings::Apply(std::string_view text, std::string_view where) {
    std::string error;
    const auto doc = engine::ParseJsonLimited(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Ad network settings " + std::string(where) + " are not a JSON object" +
                           (error.empty() ? "" : " (" + error + ")") + "; they are ignored");
        return;
    }
    const Reader read{where};
    for (const auto& [name, value] : doc->items()) {
        if (name == "initDelay") {
            read.Seconds(value, name, initDelay);
        } else if (name == "loadDelay") {
            read.Seconds(value, name, loadDelay);
        } else if (name == "closeDelay") {
            read.Seconds(value, name, closeDelay);
        } else if (name == "fill") {
            // The fill object is merged kind by kind: {"banner": 0.25} changes the banner's chance
            // and leaves the other two. A bare number or word here is refused as a whole.
            if (!value.is_object()) {
                read.Reject(name, "an object with \"banner\", \"interstitial\" and \"rewarded\"");
                continue;
            }
            for (const auto& [kindName, chance] : value.items()) {
                if (const auto kind = AdKindFromName(kindName)) {
                    read.Fill(chance, "fill." + kindName, *this, *kind);
                } else {
                    read.Unknown("fill." + kindName);
                }
            }
        } else if (name == "reward") {
            if (!value.is_object()) {
                read.Reject(name, "an object with \"type\" and \"amount\"");
                continue;
            }
            for (const auto& [field, v] : value.items()) {
                if (field == "type") {
                    // The string test guards get_ref, which throws on another type. An empty type
                    // is refused too, so the reward keeps its earlier name.
                    if (!v.is_string() || v.get_ref<const std::string&>().empty() ||
                        v.get_ref<const std::string&>().size() > kMaxRewardTypeLength) {
                        read.Reject("reward.type", "a word of 1 to 64 characters");
                        continue;
                    }
                    rewardType = v.get<std::string>();
                } else if (field == "amount") {
                    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
                        v.get<double>() > kMaxRewardAmount) {
                        read.Reject("reward.amount", "a number from 0 to 1e9");
                        continue;
                    }
                    rewardAmount = v.get<double>();
                } else {
                    read.Unknown("reward." + field);
                }
            }
        } else {
            read.Unknown(name);
        }
    }
}

// A failure at either source is not fatal: the settings gathered so far are returned, down to the
// struct's own defaults.
AdSimulationSettings AdSimulationSettings::Load(const std::filesystem::path& dataDir) {
    AdSimulationSettings settings;
    if (const auto shipped = engine::Resources::LoadText(kResource)) {
        settings.Apply(*shipped, "\"" + std::string(kResource) + "\"");
    } else {
        engine::Log::Error("Ad network settings \"" + std::string(kResource) +
                           "\" were not found; the built-in ones are used");
    }
    if (dataDir.empty()) return settings;
    const std::filesystem::path file = dataDir / kFileName;
    std::error_code ec;
    // The error_code overload does not throw, so a missing file, a folder of that name or an
    // unreachable path ends here quietly with the shipped settings.
    if (!std::filesystem::is_regular_file(file, ec)) return settings;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that exists but could not be opened leaves the stream failed without reaching its
    // end, and is reported; reaching the end is the normal outcome.
    if (!in && !in.eof()) {
        engine::Log::Error("Ad network settings " + file.string() + " cannot be read; ignored");
        return settings;
    }
    settings.Apply(text.str(), file.string());
    return settings;
}

}  // namespace platform
