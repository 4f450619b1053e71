// The preferences file as the store reads it at start: any text either reads as values or is
// refused with a reason, and the values read come back the same from the text the store writes.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto values = engine::Preferences::ParseText(text, &why);
    if (!values) {
        PLOZAR_FUZZ_CHECK(!why.empty(), "a store that is refused says why");
        return 0;
    }
    engine::Preferences store;  // in memory
    for (const auto& [key, value] : *values) {
        if (const int* i = std::get_if<int>(&value)) {
            store.SetInt(key, *i);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
    const std::string written =
        store.ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const auto again = engine::Preferences::ParseText(written, &why);
    PLOZAR_FUZZ_CHECK(again.has_value(), "the text the store writes reads back");
    PLOZAR_FUZZ_CHECK(*again == *values, "with the same values");
    return 0;
}
