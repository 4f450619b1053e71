/*
 * Works out how large a canvas is in its own units and how those units map to pixels. A root
 * canvas divides the screen size by scaleFactor() to get its rectangle, and canvasSpace() applies
 * the same factor the other way. A nested canvas falls back to the ordinary rectangle computation.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

glm::vec2 Canvas::screenSize() const {
    if (_screenSize) return glm::vec2(*_screenSize);
    if (const Input* input = world().FindService<Input>()) return glm::vec2(input->screenSize());
    return {540.0f, 960.0f};
}

float Canvas::scaleFactor() const {
    // A zero reference means constant pixel size; together with the screen check below, this keeps
    // zero out of the divisions and logarithms.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const glm::vec2 screen = screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blend in log space, so that a match of 0.5 treats doubling either side alike.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Reference 540x960 on a 1080x960 screen gives logW 1 and logH 0, so a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<RectTransform>()) return false;
    }
    return true;
}

UiSpace Canvas::canvasSpace() const {
    const float factor = scaleFactor();
    UiSpace out;
    out.rect = rect();
    out.scale = glm::vec2(factor);
    // Cancels the pivot: the rectangle's lower-left corner lands on pixel (0, 0).
    out.origin = -out.rect.min * factor;
    return out;
}

Rect Canvas::rect() const {
    if (!isRootCanvas()) return RectTransform::rect();
    const glm::vec2 size = screenSize() / scaleFactor();
    return {-pivot * size, size};
}

void Canvas::Awake() {
    _sequence = UiSystem::Install(world()).NextCanvasSequence();
}

void Canvas::OnEnable() {
    UiSystem::Install(world()).Register(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = world().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine
