// The preferences file as the store reads it at start: any text either reads as the values it
// holds or is refused with a reason, and the values read come back the same from the text the
// store writes.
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
    // Each value read is the one the file holds: an integer read back as another (2^64 - 2 as -2)
    // would pass the round trip below unseen.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    PLOZAR_FUZZ_CHECK(doc.is_object(), "a store that reads is a JSON object");
    PLOZAR_FUZZ_CHECK(doc.size() == values->size(), "every member is read");
    for (const auto& [key, value] : *values) {
        const nlohmann::json& member = doc.at(key);
        if (const int* i = std::get_if<int>(&value)) {
            PLOZAR_FUZZ_CHECK(member.is_number_integer(), "an integer comes from an integer");
            const bool same =
                member.is_number_unsigned()
                    ? *i >= 0 && member.get<std::uint64_t>() == static_cast<std::uint64_t>(*i)
                    : member.get<std::int64_t>() == *i;
            PLOZAR_FUZZ_CHECK(same, "and has its value");
        } else {
            PLOZAR_FUZZ_CHECK(member.is_string() && member.get_ref<const std::string&>() ==
                                                        std::get<std::string>(value),
                              "a text comes from the same text");
        }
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
