#pragma once
// Stage: runs a game of the cube mode. At start it restores the saved board or deals a new game
// with a random opening arrangement and colours; it owns the registry of the game's cubes, creates
// every cube, pop-up and merge effect (as its children), holds the short merge lock, plays the
// rising merge sound and saves the board when the application loses focus. One per scene, found
// by its type.
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace cubegame {

class Stage : public engine::Component {
public:
    // What the scene gives the stage; every list holds at least one entry.
    struct SceneData {
        std::vector<glm::vec4> bgColors;
        std::vector<glm::vec4> wallColors;
        std::vector<engine::Ref<engine::SceneObject>> walls;
        std::vector<engine::ObjectTemplate> initItemsGos;
        engine::ObjectTemplate mergeEffect;
        engine::ObjectTemplate scoreTemplate;
        engine::ObjectTemplate cubeTemplate;
        engine::Ref<engine::SceneObject> cubePos;
        engine::Ref<engine::SceneObject> initItemPos;
    };

    // A saved game is read for at most this many cubes, far more than the box can hold: a save
    // crafted with thousands must not stall the start.
    static constexpr std::size_t kMaxRestoredCubes = 500;

    explicit Stage(SceneData data);

    bool isCollision = false;
    int number = 0;

    void StarGame();  // the name is kept as the game's interface spells it
    void ReloadGame();
    engine::SceneObject& InstantiateCube();
    void InstantiateShootCube();
    void UpdateHightScore();  // the name is kept as the game's interface spells it
    void AddCubeToList(engine::SceneObject& item);
    // Takes the item out of the registry and destroys it. The name is kept as the game's interface
    // spells it.
    void RemoveCubeToList(engine::SceneObject& item);
    std::vector<engine::Ref<engine::SceneObject>>& GetCubeList() { return _cubeItems; }
    void InstantiateScore(const glm::vec3& pos, const std::string& scoreSprite,
                          const glm::vec4& color);
    void InstantiateMergeEffect(const glm::vec3& pos, const glm::vec4& color);
    void Recovery(float time);
    void SaveGame();

    // Counts the times the launch line was dealt afresh: every new game and every shooting cube.
    // A next cube that fell due across a deal is stale (the deal brings the line its own cube).
    int deals() const { return _deals; }

    int mergeIndex() const { return _mergeIndex; }
    // Plays "ComboHit" + the new value; past 9 it wraps to 1.
    void SetMergeIndex(int value);

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void SetWallColor(const glm::vec4& color);
    void SetBackgroundColor(const glm::vec4& color);
    glm::vec4 WallColor() const;
    glm::vec4 BackgroundColor() const;
    // A record that does not read is skipped with a warning line.
    void RestoreCube(const nlohmann::ordered_json& record, std::size_t position, int lastIndex);

    static constexpr std::size_t kMinCompactAt = 64;

    SceneData _data;
    std::vector<engine::Ref<engine::SceneObject>> _cubeItems;
    std::unordered_set<const engine::LifeToken*> _listed;  // the life tokens of _cubeItems
    std::size_t _compactAt = kMinCompactAt;
    int _mergeIndex = 0;
    int _deals = 0;
};

}  // namespace cubegame
