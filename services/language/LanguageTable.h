#pragma once
// The language table read from its JSON text: one map from key to text per column. Reading is
// forgiving, because a broken table is the delivered data's fault and must not stop the game:
// whatever can be used is kept (the first row of a repeated key, every well-formed row) and each
// fault is named in problems.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using LanguageColumn = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

class LanguageTable {
public:
    static constexpr std::size_t kColumnCount = 11;
    static constexpr std::array<std::string_view, kColumnCount> kColumns = {
        "chinese",  "english",    "traditionalChinese",
        "japanese", "portuguese", "spanish",
        "russian",  "french",     "arabic",
        "german",   "thai"};

    static LanguageTable Parse(std::string_view text);

    // The column's index in kColumns, or kColumnCount when there is none of that name.
    static std::size_t ColumnIndex(std::string_view column);
    // A member as the table's text: its JSON form, escapes kept, outer quotes removed; a missing
    // member reads as "".
    static std::string ReadText(const nlohmann::json& row, std::string_view member);

    const LanguageColumn& column(std::size_t index) const { return _columns[index]; }
    // Keys in the order of their rows.
    const std::vector<std::string>& keys() const { return _keys; }
    const std::vector<std::string>& problems() const { return _problems; }

private:
    std::array<LanguageColumn, kColumnCount> _columns;
    std::vector<std::string> _keys;
    std::vector<std::string> _problems;
};

}  // namespace services
