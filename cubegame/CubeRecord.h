#pragma once
// One saved cube read back from its record of the saved game: its world pose and its index into
// the cube table. A record is outside data, so every member is checked and a bad record is named
// rather than turned into a broken cube; the index is limited to the table, so that no later merge
// can overflow it. Kept apart from the stage so that tools checking a saved game read records the
// way the game does.
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace cubegame {

struct SavedCube {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // normalised
    int cubeIndex = 0;
};

struct CubeRecordRead {
    std::optional<SavedCube> cube;
    const char* why = nullptr;  // set when cube is empty: "its position does not read ..."
};

// `lastIndex` is the cube table's last index; a larger saved index reads as it.
CubeRecordRead ReadCubeRecord(const nlohmann::ordered_json& record, int lastIndex);

}  // namespace cubegame
