#pragma once
// Canvas: the root of a tree of widgets, covering the screen. With a reference resolution the
// canvas's units scale with the window (matchWidthOrHeight blends between fitting the width, 0,
// and the height, 1, or Expand keeps the whole reference screen in view whatever the window's
// shape); without one a unit is a pixel. Canvases are drawn, and take the pointer, in
// the order of sortingOrder and then of creation: a later canvas lies above an earlier one.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public RectTransform {
public:
    enum class ScreenMatchMode {
        MatchWidthOrHeight,
        // The larger canvas that holds the reference screen: a window wider than the reference
        // fits its height, a narrower one its width.
        Expand,
    };

    glm::vec2 referenceResolution{0.0f};  // zero: constant pixel size
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    // The screen the canvas covers: set here, else the world's Input screen size.
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
    glm::vec2 screenSize() const;
    float scaleFactor() const;
    // A canvas inside another one's tree is an ordinary rectangle of that tree.
    bool isRootCanvas() const;
    UiSpace canvasSpace() const;
    Rect rect() const override;
    int sequence() const { return _sequence; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<glm::ivec2> _screenSize;
    int _sequence = 0;
};

}  // namespace engine
