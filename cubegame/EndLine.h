#pragma once
// EndLine: guards the line between the launch area and the box. A settled cube (not the waiting
// cube, not a cube in its first flight, not the shooting cube) entering or leaving its volume loses
// the game by opening the end panel; the stage's shooting cube leaving it turns ordinary. It also
// clears the board for a continue.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace cubegame {

class CubeItem;

class EndLine : public engine::Component {
public:
    static inline engine::Ref<EndLine> instance;

    // Opens the end panel when a cube not being shot lies below local z -4.5.
    void End();
    void SetInit() { _isShow = false; }
    // Keeps only cubes of the start's highest number and of half of it, then puts a new shooting
    // cube on the line in place of the one waiting there.
    void DestroyTriggerCube();
    // A cube whose leaving or entering the line ends the game.
    static bool IsSettled(const CubeItem& cube);

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void ShowEndPanel();
    bool _isShow = false;
};

}  // namespace cubegame
