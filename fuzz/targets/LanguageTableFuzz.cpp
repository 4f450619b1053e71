// The language table as the game reads it at its first lookup: whatever the text, reading keeps
// what can be used and names the rest; every key kept has its text in every column.
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "fuzz/FuzzCheck.h"
#include "services/language/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const services::LanguageTable table = services::LanguageTable::Parse(text);
    std::unordered_set<std::string_view> seen;
    for (const std::string& key : table.keys()) {
        PLOZAR_FUZZ_CHECK(seen.insert(key).second, "a key is kept once");
        for (std::size_t c = 0; c < services::LanguageTable::kColumnCount; ++c)
            PLOZAR_FUZZ_CHECK(table.column(c).count(key) == 1, "every column has every key");
    }
    for (std::size_t c = 0; c < services::LanguageTable::kColumnCount; ++c)
        PLOZAR_FUZZ_CHECK(table.column(c).size() == table.keys().size(), "and nothing else");
    return 0;
}
