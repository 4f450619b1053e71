/*
 * Parses JSON only after checking its size and then its bracket nesting, and reports a refusal as
 * an empty result with an optional reason.
 */
#include "engine/core/JsonLimits.h"

namespace engine {

int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        // Brackets inside a string do not nest, and an escaped quote does not end it: ["[["] has
        // depth 1.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // Siblings do not add up: [{}, []] reaches depth 2, not 3.
            if (++depth > deepest) deepest = depth;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> ParseJsonLimited(std::string_view text, std::string* error,
                                               std::size_t maxBytes, int maxDepth) {
    auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
    if (JsonNestingDepth(text) > maxDepth)
        return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    return doc;
}

}  // namespace engine
