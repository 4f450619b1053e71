#pragma once
// CameraPanZoomEdge: moves an orthographic camera within limits. Each frame, while ShouldMove is
// set, the pointer resting in a band ScreenPadding pixels wide along an edge of the screen, or a
// held W, A, S or D, pans the camera (its local x and y) at PanSpeed, and the wheel zooms (the
// orthographic size); then, whether or not it moved, the camera is pushed back so that its view
// stays inside the world's edges. Up and down, then right and left, are tested one after the
// other: a corner of the screen pans both ways, and both keys of a pair cancel.
//
// A world narrower (or lower) than the view cannot hold it: the view is then centred on the
// world's middle along that axis.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace cubegame {

class CameraPanZoomEdge : public engine::Component {
public:
    float PanSpeed = 10.0f;       // world units per second
    float ScreenPadding = 10.0f;  // pixels
    float ScrollSpeed = 1.0f;
    glm::vec2 MinMaxX{-10.0f, 10.0f};         // the camera's local x while panning
    glm::vec2 MinMaxY{2.0f, 10.0f};           // the orthographic size
    glm::vec2 MinMaxZ{-10.0f, 10.0f};         // the camera's local y while panning
    glm::vec2 MinMaxExtentsX{-20.0f, 20.0f};  // the world's left and right edges
    glm::vec2 MinMaxExtentsY{-20.0f, 20.0f};  // the world's bottom and top edges
    float defaultCameraSize = 5.0f;           // read by nothing
    bool ShouldMove = true;
    engine::Ref<engine::Camera> camera;
    float leftExtent = 0.0f, rightExtent = 0.0f, topExtent = 0.0f, bottomExtent = 0.0f;

    void Awake() override;
    void Update() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    void PanAndZoom(engine::Camera& cam, float dt);
    void KeepInBounds(engine::Camera& cam);
};

}  // namespace cubegame
