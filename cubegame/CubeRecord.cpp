#include "cubegame/CubeRecord.h"

#include <cmath>
#include <vector>

#include "cubegame/SaveText.h"

namespace cubegame {
namespace {

std::optional<std::vector<float>> ReadVector(const nlohmann::ordered_json& record, const char* key,
                                             std::size_t count) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return std::nullopt;
    return ParseVectorText(it->get_ref<const std::string&>(), count);
}

}  // namespace

CubeRecordRead ReadCubeRecord(const nlohmann::ordered_json& record, int lastIndex) {
    if (!record.is_object()) return {std::nullopt, "the record is not an object"};
    const auto pos = ReadVector(record, "position", 3);
    if (!pos) return {std::nullopt, "its position does not read as three finite numbers"};
    const auto rot = ReadVector(record, "rotation", 4);
    if (!rot) return {std::nullopt, "its rotation does not read as four finite numbers"};
    // "cubeIndex" as written ("3"), or as a plain JSON number.
    std::optional<int> index;
    if (auto it = record.find("cubeIndex"); it != record.end())
        index = ReadWholeNumberUpTo(*it, lastIndex < 0 ? 0 : lastIndex);
    if (!index) return {std::nullopt, "its cubeIndex is not a whole number of 0 or more"};
    const glm::quat rotation((*rot)[3], (*rot)[0], (*rot)[1], (*rot)[2]);
    // Components are written with one decimal, so a saved turn is only about of unit length; one
    // far from it is no turn at all.
    const float length = glm::length(rotation);
    if (!(length >= 0.5f) || !std::isfinite(length))
        return {std::nullopt, "its rotation is not a turn"};
    return {SavedCube{{(*pos)[0], (*pos)[1], (*pos)[2]}, glm::normalize(rotation), *index},
            nullptr};
}

}  // namespace cubegame
