// The saved cube game as the stage reads it at start: the stored text, its score, colours and cube
// records. Whatever the text, a record reads as a cube with a finite pose, a turn of unit length
// and an index inside the cube table, or is refused with a reason; what was read, saved again,
// reads back the same.
#include <cmath>
#include <cstdint>
#include <string>

#include "cubegame/CubeRecord.h"
#include "cubegame/Memento.h"
#include "cubegame/SaveText.h"
#include "cubegame/Stage.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr int kLastIndex = 15;  // the game's cube table has sixteen kinds

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A component written with one decimal and read back: within 0.05, or a float's own step.
bool Close(float written, float read) {
    return std::fabs(written - read) <= std::fmax(0.051f, std::fabs(written) * 1e-6f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Preferences prefs;  // in memory
    prefs.SetString(cubegame::Memento::kPreferenceKey,
                    std::string(reinterpret_cast<const char*>(data), size));
    cubegame::Memento memento(prefs);
    if (memento.GetStageInfo()) {
        memento.ReloadStageInfo();
        PLOZAR_FUZZ_CHECK(memento.GetScore() >= 0, "a score is a whole number of 0 or more");
        for (int c = 0; c < 4; ++c) {
            PLOZAR_FUZZ_CHECK(memento.GetBgColor()[c] >= 0.0f && memento.GetBgColor()[c] <= 1.0f,
                              "colour channels lie in 0..1");
        }
        cubegame::Memento again(prefs);
        again.SaveScore(memento.GetScore());
        again.SaveBgColor(memento.GetBgColor());
        again.SaveWallColor(memento.GetWallColor());
        std::size_t kept = 0;
        const auto& records = memento.GetCubesInfo();
        for (std::size_t i = 0; i < records.size() && i < cubegame::Stage::kMaxRestoredCubes; ++i) {
            const auto read = cubegame::ReadCubeRecord(
                records[i] ? *records[i] : nlohmann::ordered_json(), kLastIndex);
            if (!read.cube) {
                PLOZAR_FUZZ_CHECK(read.why != nullptr, "a refused record says why");
                continue;
            }
            const cubegame::SavedCube& cube = *read.cube;
            PLOZAR_FUZZ_CHECK(cube.cubeIndex >= 0 && cube.cubeIndex <= kLastIndex,
                              "an index inside the cube table");
            PLOZAR_FUZZ_CHECK(Finite(cube.position), "a finite position");
            PLOZAR_FUZZ_CHECK(std::fabs(glm::length(cube.rotation) - 1.0f) < 1e-3f,
                              "a turn of unit length");
            const glm::quat& q = cube.rotation;
            nlohmann::ordered_json record;
            record["position"] =
                cubegame::VectorText({cube.position.x, cube.position.y, cube.position.z});
            record["rotation"] = cubegame::VectorText({q.x, q.y, q.z, q.w});
            record["cubeIndex"] = std::to_string(cube.cubeIndex);
            const auto back = cubegame::ReadCubeRecord(record, kLastIndex);
            PLOZAR_FUZZ_CHECK(back.cube.has_value(), "a cube saved again reads back");
            PLOZAR_FUZZ_CHECK(back.cube->cubeIndex == cube.cubeIndex, "with its index");
            for (int c = 0; c < 3; ++c) {
                PLOZAR_FUZZ_CHECK(Close(cube.position[c], back.cube->position[c]),
                                  "and its position");
            }
            again.SaveCubeInfo(std::move(record));
            ++kept;
        }
        if (kept > 0) {
            again.SaveStageInfo();
            cubegame::Memento reread(prefs);
            PLOZAR_FUZZ_CHECK(reread.GetStageInfo().has_value(), "a saved game reads back");
            reread.ReloadStageInfo();
            PLOZAR_FUZZ_CHECK(reread.GetScore() == memento.GetScore(), "with its score");
            PLOZAR_FUZZ_CHECK(reread.GetCubesInfo().size() == kept, "and all its cubes");
        }
    }
    engine::Log::Clear();
    return 0;
}
