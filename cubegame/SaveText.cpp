/*
 * Turns the values of a saved game into text and reads them back. The functions share no state,
 * and each result depends only on the arguments, apart from the rounding mode noted below. Every
 * parser returns nothing for text it can't read in full, so a caller never gets a half-read value.
 * The colour pair is not symmetric: ColorText writes bare digits, while ParseHtmlColor insists on
 * a leading '#', which the caller has to add.
 */
#include "cubegame/SaveText.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace cubegame {

std::string VectorText(std::initializer_list<float> components) {
    std::string out = "(";
    bool first = true;
    for (float v : components) {
        if (!first) out += ", ";
        first = false;
        // Rounding happens here and not in the format: 0.25 becomes 2.5, then 3, then 0.3, where
        // "%.1f" alone would settle the tie to even and print 0.2.
        double rounded = std::round(static_cast<double>(v) * 10.0) / 10.0;
        if (rounded == 0.0) rounded = 0.0;  // no "-0.0"
        // The largest float has 39 digits before the point, so sign, digits and one decimal fit
        // with room to spare.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", rounded);
        out += buf;
    }
    return out + ")";
}

std::optional<std::vector<float>> ParseVectorText(std::string_view text, std::size_t count) {
    std::string cleaned;
    // Brackets are dropped wherever they stand, so they are optional and only the commas divide
    // the text.
    for (char ch : text) {
        if (ch != '(' && ch != ')') cleaned += ch;
    }
    std::vector<float> values;
    // A view into cleaned, which must not change while the loop runs.
    std::string_view rest(cleaned);
    while (true) {
        const auto comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
            part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
            part.remove_suffix(1);
        // from_chars accepts a minus but no leading plus.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        float v = 0.0f;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // An empty part comes from a doubled or trailing comma, as in "1,,2". The pointer check
        // refuses leftovers such as "1.5x", and the finite check refuses "inf" and "nan", which
        // from_chars would accept.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() ||
            !std::isfinite(v))
            return std::nullopt;
        values.push_back(v);
        // Stops at the first value too many, so a long text can't grow the list past count + 1.
        if (values.size() > count) return std::nullopt;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

std::string ColorText(const glm::vec4& rgba) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        // nearbyint follows the current rounding mode, which is to-nearest-even by default.
        double scaled = std::nearbyint(static_cast<double>(rgba[i]) * 255.0);
        // Written as a negated test because any comparison with NaN is false. For an ordinary
        // channel, 0.5 gives 127.5, rounds to 128 and is written as "80".
        if (!(scaled >= 0.0)) scaled = 0.0;  // also NaN
        if (scaled > 255.0) scaled = 255.0;
        const int byte = static_cast<int>(scaled);
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

std::optional<glm::vec4> ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // All digits are checked first, so the -1 of hex never enters the sums below.
    for (char c : text) {
        if (hex(c) < 0) return std::nullopt;
    }
    // Starting from ones leaves alpha opaque when the text has only three channels.
    glm::vec4 out(1.0f);
    if (text.size() == 3 || text.size() == 4) {
        // Times 17 doubles the digit: A is 10, and 170 is AA.
        for (std::size_t i = 0; i < text.size(); ++i)
            out[static_cast<int>(i)] = hex(text[i]) * 17 / 255.0f;
    } else if (text.size() == 6 || text.size() == 8) {
        for (std::size_t i = 0; i < text.size() / 2; ++i)
            out[static_cast<int>(i)] = (hex(text[2 * i]) * 16 + hex(text[2 * i + 1])) / 255.0f;
    } else {
        return std::nullopt;
    }
    return out;
}

std::string CompactJsonText(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += nlohmann::ordered_json(it.key()).dump() + ":" + CompactJsonText(it.value());
        }
        return out + "}";
    }
    // An empty array comes out as "[  ]" with two spaces, since both paddings are still written.
    if (value.is_array()) {
        std::string out = "[ ";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ", ";
            first = false;
            out += CompactJsonText(element);
        }
        return out + " ]";
    }
    // Indent -1 keeps the value on one line, and replace puts a substitute character for invalid
    // UTF-8 where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<int> ReadWholeNumber(const nlohmann::ordered_json& value, int max) {
    // Asked before is_number_integer, which is also true for unsigned values. max must not be
    // negative, as the cast would turn it into a huge limit.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(max)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < 0 || v > max) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    // from_chars would read "-0" as 0, so the minus is refused by hand; it rejects a plus or a
    // space itself.
    if (text.empty() || text.front() == '-') return std::nullopt;
    int parsed = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || ptr != text.data() + text.size() || parsed > max) return std::nullopt;
    return parsed;
}

std::optional<int> ReadWholeNumberUpTo(const nlohmann::ordered_json& value, int max) {
    if (value.is_number_unsigned()) {
        return static_cast<int>(
            std::min<std::uint64_t>(value.get<std::uint64_t>(), static_cast<std::uint64_t>(max)));
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < 0) return std::nullopt;
        return static_cast<int>(std::min<std::int64_t>(v, max));
    }
    if (value.is_number_float()) {
        // A literal too large for 64 bits arrives as a float.
        const double v = value.get<double>();
        // The negated test also refuses NaN. 3.0 passes here, though ReadWholeNumber refuses every
        // float.
        if (!(v >= 0.0) || v != std::floor(v)) return std::nullopt;
        // Compared before the cast, because converting a double beyond the range of int is
        // undefined.
        return v >= static_cast<double>(max) ? max : static_cast<int>(v);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    std::int64_t parsed = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // Past max the rest of the digits only need checking.
        if (parsed <= max) parsed = parsed * 10 + (ch - '0');
    }
    return static_cast<int>(std::min<std::int64_t>(parsed, max));
}

}  // namespace cubegame
