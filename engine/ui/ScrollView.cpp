/*
 * Scrolls by writing the content's anchored position, from the drag handlers while the pointer
 * holds it and from Update afterwards. Both ask OffsetToBounds how far a proposed move would leave
 * the content out of place, and both write through SetContentPosition, which holds locked axes
 * still. During a drag Update only measures velocity; once the drag ends, that velocity feeds the
 * glide or the spring back. Positions and velocities are in the view's local units, so the canvas
 * scale does not change how the content follows the pointer.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Critically damped approach of value to target in about smoothTime seconds.
float SmoothDamp(float value, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = value - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - value > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

// Dragging past an edge moves the content less and less, up to half the view's length.
float SoftLimit(float overshoot, float viewLength) {
    if (viewLength <= 0.0f) return 0.0f;
    // k nears 1 but does not pass it, which gives the half-view limit. An overshoot of 100 in a
    // view of 100 moves the content about 31.6.
    const float k = 1.0f - std::exp(-std::fabs(overshoot) / viewLength);
    return std::copysign(0.5f * viewLength * k, overshoot);
}

}  // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollView::PointerInView(glm::vec2 screen) const {
    const RectTransform* view = View();
    return view ? view->ScreenToLocal(screen) : screen;
}

// Locked axes are restored here, so callers may compute both axes freely.
void ScrollView::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

glm::vec2 ScrollView::OffsetToBounds(glm::vec2 delta) const {
    const RectTransform* c = content.get();
    const RectTransform* view = View();
    if (!c || !view || movementType == MovementType::Unrestricted) return glm::vec2(0.0f);
    // With this space as the parent, screenRect below yields the content's bounds in view units
    // instead of pixels, the content's own scale included.
    UiSpace viewSpace;  // the view's local space itself: origin at its pivot, unit scale
    viewSpace.rect = view->rect();
    const UiSpace inView = ChildSpace(viewSpace, c->gameObject());
    const Rect bounds = inView.screenRect();
    glm::vec2 offset{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = bounds.min[axis] + delta[axis];
        float hi = lo + bounds.size[axis];
        const float viewLo = viewSpace.rect.min[axis];
        const float viewHi = viewSpace.rect.max()[axis];
        // Content smaller than the view may move only within the spare room left by its pivot.
        const float spare = (viewHi - viewLo) - (hi - lo);
        // Padding makes small content count as view-sized. Content of 60 in a view of 100 has 40
        // to spare: pivot 0 pins it to the low edge, pivot 0.5 centres it.
        if (spare > 0.0f) {
            lo -= spare * c->pivot[axis];
            hi += spare * (1.0f - c->pivot[axis]);
        }
        if (lo > viewLo)
            offset[axis] = viewLo - lo;
        else if (hi < viewHi)
            offset[axis] = viewHi - hi;
    }
    return offset;
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    // Measured from the press, not from where the drag was recognised, so the content also covers
    // the distance moved in between.
    _pointerStart = PointerInView(data.pressPosition);
    _contentStart = content->anchoredPosition();
    _previousPosition = _contentStart;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.get();
    if (!_dragging || !c) return;
    // Worked out from the drag's start each time, so softened overshoot does not build up from one
    // event to the next.
    glm::vec2 target = _contentStart + (PointerInView(data.position) - _pointerStart);
    const glm::vec2 current = c->anchoredPosition();
    // OffsetToBounds measures from where the content is now, hence the difference and not the
    // target itself.
    const glm::vec2 offset = OffsetToBounds(target - current);
    if (movementType == MovementType::Clamped) {
        target += offset;
    } else if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = View() ? View()->size() : glm::vec2(0.0f);
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] == 0.0f) continue;
            // Undo the overshoot, then allow a softened part of it.
            target[axis] += offset[axis] + SoftLimit(-offset[axis], viewSize[axis]);
        }
    }
    SetContentPosition(target);
}

// The velocity is left alone, for Update to carry on as the glide.
void ScrollView::OnEndDrag(const PointerEventData&) {
    _dragging = false;
}

void ScrollView::OnDisable() {
    _dragging = false;
    StopMovement();
}

void ScrollView::Update() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = world().time().deltaTime;
    // The velocity measurement divides by dt, so a paused frame must stop here.
    if (dt <= 0.0f) return;
    glm::vec2 position = c->anchoredPosition();
    if (_dragging) {
        if (inertia) {
            const glm::vec2 measured = (position - _previousPosition) / dt;
            // Blends toward the measured velocity: half the difference at dt 0.05, all of it from
            // 0.1 up. Holding the pointer still before release therefore lets the velocity die
            // away.
            _velocity += (measured - _velocity) * std::min(1.0f, dt * 10.0f);
        }
        _previousPosition = position;
        return;
    }
    const glm::vec2 offset = OffsetToBounds(glm::vec2(0.0f));
    if (offset == glm::vec2(0.0f) && _velocity == glm::vec2(0.0f)) {
        _previousPosition = position;
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            // The glide's velocity enters the spring as its starting speed, so content thrown past
            // an edge slows and returns without a jolt.
            float speed = _velocity[axis];
            position[axis] =
                SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
            _velocity[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
        } else if (inertia) {
            // The power makes the slowing independent of frame rate: two steps of dt/2 keep the
            // same share as one of dt.
            _velocity[axis] *= std::pow(decelerationRate, dt);
            if (std::fabs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
            position[axis] += _velocity[axis] * dt;
        } else {
            _velocity[axis] = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) {
        // This also brings in content that was already outside at rest, for instance after a
        // resize. Velocity is dropped only on the axis that met an edge.
        const glm::vec2 clamp = OffsetToBounds(position - c->anchoredPosition());
        position += clamp;
        for (int axis = 0; axis < 2; ++axis) {
            if (clamp[axis] != 0.0f) _velocity[axis] = 0.0f;
        }
    }
    SetContentPosition(position);
    // Read back because a locked axis may have refused its part of the move.
    _previousPosition = c->anchoredPosition();
}

}  // namespace engine
