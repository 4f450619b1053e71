#pragma once
// Memento: the saved cube game — score, resting cubes (position, rotation, number index) and the
// two colours of the game — as one JSON text under the preference "Memento". A short-lived value:
// the stage makes one per save and one to restore; the stored text is the only lasting state.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace engine {
class Preferences;
}

namespace cubegame {

class Memento {
public:
    using Record = nlohmann::ordered_json;
    static constexpr const char* kPreferenceKey = "Memento";

    explicit Memento(engine::Preferences& prefs) : _prefs(&prefs) {}

    void SaveScore(int score) { _score = score; }
    // Appends a cube record ({"position", "rotation", "cubeIndex"}, all texts).
    void SaveCubeInfo(Record info);
    void SaveBgColor(const glm::vec4& color) { _bgColor = color; }
    void SaveWallColor(const glm::vec4& color) { _wallColor = color; }
    // Writes the document under "Memento"; does nothing when no cube record was added.
    void SaveStageInfo();

    // The stored document when it is a JSON object; nothing means no saved game (empty text, not
    // JSON, not an object, larger than 1 MiB or nested deeper than 64 levels).
    std::optional<Record> GetStageInfo();
    // Fills the fields from the stored text (after GetStageInfo found a document).
    void ReloadStageInfo();

    int GetScore() const { return _score; }
    // Records in stored order; an element that was not a JSON object is an empty slot.
    const std::vector<std::optional<Record>>& GetCubesInfo() const;
    const glm::vec4& GetBgColor() const { return _bgColor; }
    const glm::vec4& GetWallColor() const { return _wallColor; }
    // Stores the empty text: the key stays, and reading finds no saved game.
    void Clear();

    // The text SaveStageInfo writes, for tests and the dump.
    std::string BuildText() const;

private:
    engine::Preferences* _prefs;
    std::optional<Record> _json;
    int _score = 0;
    std::optional<std::vector<std::optional<Record>>> _cubesInfo;
    glm::vec4 _bgColor{1.0f};
    glm::vec4 _wallColor{1.0f};
};

}  // namespace cubegame
