/*
 * Serves texts by key from one process-wide State that holds the parsed table, a map from device
 * language to table column, and the device reader. The first lookup loads the table; later ones
 * choose a column, then find the key in it. An empty language map is the sign that nothing is
 * loaded. The map points into the table, so the two are filled and cleared together.
 */
#include "services/language/Language.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace services {
namespace {

struct State {
    LanguageTable table;
    // The system languages and the column each one reads (one map may serve several).
    std::map<DeviceLanguage, const LanguageColumn*> languages;
    DeviceLanguageReader device;
    std::size_t loads = 0;
};

// Built on the first call, so a lookup made during another file's static initialisation still
// finds a constructed State.
State& S() {
    static State state;
    return state;
}

// An unknown name yields kColumnCount, one past the last column, so the names passed below must
// match LanguageTable::kColumns exactly.
std::size_t Column(std::string_view name) {
    return LanguageTable::ColumnIndex(name);
}

// The language map must be filled before this call, because the English fallback is dereferenced
// unchecked. DeviceLanguage::Other has no entry and so reads English.
const LanguageColumn& ColumnFor(DeviceLanguage language) {
    State& s = S();
    auto found = s.languages.find(language);
    if (found == s.languages.end()) found = s.languages.find(DeviceLanguage::English);
    return *found->second;
}

}  // namespace

void Language::LoadAllLanguage() {
    State& s = S();
    ++s.loads;
    const auto text = engine::Resources::LoadText(kResource);
    if (text) {
        s.table = LanguageTable::Parse(*text);
        if (!s.table.problems().empty()) {
            std::string line = "Language table \"" + std::string(kResource) + "\" is malformed: ";
            for (std::size_t i = 0; i < s.table.problems().size(); ++i)
                line += (i ? "; " : "") + s.table.problems()[i];
            engine::Log::Error(line + ". The well-formed rows are used.");
        }
    } else {
        // The map below is still filled, with empty columns, so loaded() turns true and later
        // lookups do not retry the resource.
        s.table = LanguageTable{};
        engine::Log::Error("Language table \"" + std::string(kResource) +
                           "\" was not found; every text shows empty");
    }
    const auto& t = s.table;
    s.languages = {
        {DeviceLanguage::Chinese, &t.column(Column("chinese"))},
        {DeviceLanguage::English, &t.column(Column("english"))},
        {DeviceLanguage::ChineseTraditional, &t.column(Column("traditionalChinese"))},
        {DeviceLanguage::ChineseSimplified, &t.column(Column("chinese"))},
        {DeviceLanguage::Japanese, &t.column(Column("japanese"))},
        {DeviceLanguage::Portuguese, &t.column(Column("portuguese"))},
        {DeviceLanguage::Spanish, &t.column(Column("spanish"))},
        {DeviceLanguage::Russian, &t.column(Column("russian"))},
        {DeviceLanguage::French, &t.column(Column("french"))},
        {DeviceLanguage::Arabic, &t.column(Column("arabic"))},
        {DeviceLanguage::German, &t.column(Column("german"))},
        {DeviceLanguage::Thai, &t.column(Column("thai"))},
    };
}

// The reference points into the table, so it holds only until the next Unload or LoadAllLanguage.
const std::string& Language::GetNativeLanguage(std::string_view key) {
    static const std::string kNone;
    State& s = S();
    if (s.languages.empty()) LoadAllLanguage();
    const LanguageColumn& column = ColumnFor(s.device.Current());
    const auto found = column.find(key);
    if (found != column.end()) return found->second;
    engine::Log::Error("没有这个key：" + std::string(key));
    return kNone;
}

const std::string* Language::Find(DeviceLanguage language, std::string_view key) {
    State& s = S();
    if (s.languages.empty()) LoadAllLanguage();
    const LanguageColumn& column = ColumnFor(language);
    const auto found = column.find(key);
    return found == column.end() ? nullptr : &found->second;
}

bool Language::loaded() {
    return !S().languages.empty();
}

std::size_t Language::loadCount() {
    return S().loads;
}

// Clearing the map makes the next lookup load again; the load count and the device reader's state
// are kept.
void Language::Unload() {
    State& s = S();
    s.languages.clear();
    s.table = LanguageTable{};
}

}  // namespace services
