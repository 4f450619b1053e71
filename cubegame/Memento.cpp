/*
 * Holds a game's score, cube records and two colours, and moves them between memory and a JSON
 * text in the preferences. For saving, records are gathered with SaveCubeInfo and SaveStageInfo
 * writes them out; for loading, ReloadStageInfo has GetStageInfo check and parse the stored text,
 * then spreads it over the fields. _json keeps the last document written or accepted.
 */
#include "cubegame/Memento.h"

#include <limits>

#include "cubegame/SaveText.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace cubegame {
namespace {

// GetCubesInfo returns a reference, so its no-list case needs a vector that outlives the call.
const std::vector<std::optional<Memento::Record>> kNoRecords;

// The score as the game writes it ("96") or as a plain number (96); 0 when it is anything else.
int ParseScore(const Memento::Record& doc) {
    auto it = doc.find("score");
    if (it == doc.end()) return 0;
    return ReadWholeNumber(*it, std::numeric_limits<int>::max()).value_or(0);
}

// The # is added before parsing, so the key holds bare digits; a missing, non-string or unreadable
// value gives opaque white.
glm::vec4 ParseColor(const Memento::Record& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return glm::vec4(1.0f);
    return ParseHtmlColor("#" + it->get<std::string>()).value_or(glm::vec4(1.0f));
}

}  // namespace

void Memento::SaveCubeInfo(Record info) {
    if (!_cubesInfo) _cubesInfo.emplace();
    _cubesInfo->push_back(std::move(info));
}

std::string Memento::BuildText() const {
    Record doc = Record::object();
    doc["score"] = std::to_string(_score);
    Record cubes = Record::array();
    if (_cubesInfo) {
        for (const auto& record : *_cubesInfo) {
            // Empty entries, which ReloadStageInfo leaves for elements that are not objects, are
            // dropped on writing.
            if (record) cubes.push_back(*record);
        }
    }
    doc["cubesInfo"] = std::move(cubes);
    doc["bgColor"] = ColorText(_bgColor);
    doc["wallColor"] = ColorText(_wallColor);
    return CompactJsonText(doc);
}

void Memento::SaveStageInfo() {
    if (!_cubesInfo) return;  // nothing but the waiting cube: keep what is stored
    const std::string text = BuildText();
    _json = Record::parse(text);
    _prefs->SetString(kPreferenceKey, text);
}

std::optional<Memento::Record> Memento::GetStageInfo() {
    const std::string text = _prefs->GetString(kPreferenceKey);
    if (text.empty()) return _json;
    // Outside data: capped in size and depth before the parser sees it.
    const char* why = nullptr;
    Record parsed;
    // Size is tested first, so the nesting scan only runs on text within the limit.
    if (text.size() > engine::kMaxJsonBytes) {
        why = "larger than 1 MiB";
    } else if (engine::JsonNestingDepth(text) > engine::kMaxJsonDepth) {
        why = "nested deeper than 64 levels";
    } else {
        // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
        parsed = Record::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            why = "not JSON";
        } else if (!parsed.is_object()) {
            why = "not a JSON object";
        }
    }
    if (why) {
        engine::Log::Warning(std::string("Saved game ignored: ") + why);
        // Forgets the earlier document too, so a refused save cannot leave old data behind in
        // _json.
        _json.reset();
        return std::nullopt;
    }
    _json = std::move(parsed);
    return _json;
}

void Memento::ReloadStageInfo() {
    // Without a document, the score, cubes and colours stay as they were.
    if (!GetStageInfo()) return;
    const Record& doc = *_json;
    _score = ParseScore(doc);
    _cubesInfo.emplace();
    if (auto it = doc.find("cubesInfo"); it != doc.end() && it->is_array()) {
        for (const auto& element : *it) {
            if (element.is_object()) {
                _cubesInfo->push_back(element);
            } else {
                // Holds the element's place, so positions in the list still match the saved array.
                _cubesInfo->push_back(std::nullopt);
            }
        }
    }
    _bgColor = ParseColor(doc, "bgColor");
    _wallColor = ParseColor(doc, "wallColor");
}

const std::vector<std::optional<Memento::Record>>& Memento::GetCubesInfo() const {
    return _cubesInfo ? *_cubesInfo : kNoRecords;
}

void Memento::Clear() {
    _prefs->SetString(kPreferenceKey, "");
}

}  // namespace cubegame
