#pragma once
// ScrollView: drags its content inside a viewport. The content must be a child of the viewport
// (the scroll view's own object when no viewport is set); its anchored position is what scrolls.
// Movement beyond the viewport's edges is free (Unrestricted), springs back (Elastic) or is
// stopped at the edge (Clamped). After a release the content glides on with the drag's velocity,
// slowing by decelerationRate per second, unless inertia is off or StopMovement ends it; a
// component on the same object that implements the drag handlers hears the same three events.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    glm::vec2 velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool dragging() const { return _dragging; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

    // How far the content must move to sit inside the viewport if moved by delta (zero inside).
    glm::vec2 OffsetToBounds(glm::vec2 delta) const;

private:
    RectTransform* View() const;
    glm::vec2 PointerInView(glm::vec2 screen) const;
    void SetContentPosition(glm::vec2 position);

    glm::vec2 _velocity{0.0f};
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
    bool _dragging = false;
};

}  // namespace engine
