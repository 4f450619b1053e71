#pragma once
// CubeItem: the component on every numbered cube. It holds the cube's index into the cube table,
// dresses the cube in that entry, draws a number for a freshly spawned cube and pops it in, moves
// the aiming cube sideways and caps how fast a cube may come back toward the launch line. The
// flags it carries are read by the input, the end line and the contact handling.
#include <map>
#include <string>
#include <vector>

#include "cubegame/CubeAttribute.h"
#include "cubegame/CubeType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
class SpriteRenderer;
class TrailRenderer;
class SceneObject;
}  // namespace engine

namespace cubegame {

class CubeItem : public engine::Component {
public:
    // The number faces come from the cube template.
    explicit CubeItem(std::vector<engine::Ref<engine::SpriteRenderer>> numberFaces = {});

    bool isCollisionLeft = false;
    bool isCollisionRight = false;
    bool isShoot = false;
    bool isInitCube = false;
    int numberIndex = 0;
    CubeAttribute _cubeAttribute;
    engine::Ref<engine::SceneObject> aimSprite;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    bool isDown = false;

    CubeType cubeType() const { return _cubeType; }
    // SHOOT also shows the aim marker and sets isShoot; NONE changes nothing else.
    void SetCubeType(CubeType type);
    // Dresses the cube for numberIndex; from then on it is drawn.
    void Reload();
    // One frame of sideways aiming: 1 moves toward -x, -1 toward +x, 0 stays (clearing the flags).
    void Move(int direction, float moveSpeed);
    void KillTweens();
    int randomIndex() const { return _randomIndex; }
    engine::RigidBody* rigidbody() const { return _rigidbody.get(); }
    // The merge flight time for a key drawn from 4, 5 and 6.
    float FlightTime(int key) const;
    // The range a fresh cube's index is drawn from, [0, result), for the largest index on the
    // board.
    static int SpawnIndexLimit(int largestIndex);

    void Start() override;
    void Update() override;
    // The contact rules: walls, bounces and merges.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void Bounce(CubeItem& other);
    void Merge(CubeItem& other, class Stage& stage);

    std::vector<engine::Ref<engine::SpriteRenderer>> _numSpriteRenderers;
    engine::Ref<engine::RigidBody> _rigidbody;
    CubeType _cubeType = CubeType::NONE;
    int _randomIndex = 0;
    std::map<int, float> _timeDic;
};

}  // namespace cubegame
