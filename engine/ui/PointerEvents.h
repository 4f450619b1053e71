#pragma once
// What the UI's pointer routing tells widgets, and the interfaces through which it tells them.
// Every active and enabled component of the receiving object that implements an interface gets
// the event, so a component beside a scroll view hears the same drags as the scroll view.
#include <glm/vec2.hpp>

namespace engine {

class SceneObject;

struct PointerEventData {
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // since the previous event of this press
    int button = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
