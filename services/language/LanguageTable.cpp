/*
 * Parses the JSON array of rows into one key-to-text map per column, noting faults as it goes. A
 * document that cannot be parsed, or whose root is no array, gives an empty table with one
 * problem; after that, faults cost at most their own row.
 */
#include "services/language/LanguageTable.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace services {

std::size_t LanguageTable::ColumnIndex(std::string_view column) {
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        if (kColumns[i] == column) return i;
    }
    return kColumnCount;
}

std::string LanguageTable::ReadText(const nlohmann::json& row, std::string_view member) {
    const auto found = row.find(member);
    if (found == row.end()) return {};
    // Dumping also accepts values that are not strings, so the number 12 reads as "12". The
    // replace handler keeps invalid UTF-8 from throwing.
    std::string text = found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto first = text.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

LanguageTable LanguageTable::Parse(std::string_view text) {
    LanguageTable table;
    std::string error;
    const auto document = engine::ParseJsonLimited(text, &error);
    if (!document) {
        table._problems.push_back("not valid JSON (" + error + ")");
        return table;
    }
    if (!document->is_array()) {
        table._problems.push_back("the root is not an array");
        return table;
    }
    std::unordered_set<std::string> seen;
    std::size_t index = 0;
    for (const nlohmann::json& row : *document) {
        // The index advances before any check, so skipped rows count too and the numbers match
        // positions in the array, starting at 0.
        const std::string where = "row " + std::to_string(index++);
        if (!row.is_object()) {
            table._problems.push_back(where + " is not an object");
            continue;
        }
        if (!row.contains("key")) {
            table._problems.push_back(where + " has no \"key\"");
            continue;
        }
        // Faults found here are only noted and the row is still used; an unknown column is never
        // copied.
        for (const auto& [name, value] : row.items()) {
            if (!value.is_string()) {
                table._problems.push_back(where + ": \"" + name + "\" is not a string");
            } else if (name != "key" && ColumnIndex(name) == kColumnCount) {
                table._problems.push_back(where + ": unknown column \"" + name + "\"");
            }
        }
        std::string key = ReadText(row, "key");
        if (!seen.insert(key).second) {
            table._problems.push_back(where + " repeats the key \"" + key +
                                      "\" (the first row is kept)");
            continue;
        }
        // Each column receives the key, with "" where the row lacks that member, so a missing
        // translation is found as empty text and not as a missing key.
        for (std::size_t c = 0; c < kColumnCount; ++c)
            table._columns[c].emplace(key, ReadText(row, kColumns[c]));
        // Moved only after the columns and the seen set have taken their copies.
        table._keys.push_back(std::move(key));
    }
    return table;
}

}  // namespace services
