#pragma once
// UiSystem: the world's UI service. It knows the enabled canvases and layout groups, rebuilds the
// layouts whose inputs changed, finds the widget under a screen point and routes the primary
// pointer to widgets. It runs in the Input phase right after Input (so every component's Update
// sees the frame's clicks already delivered) and again before drawing, for the layouts.
//
// Shaped after the rest of the engine: a service by type, a frame system, no scene-wide search:
// the hit test walks only the canvases' trees, and only when the pointer goes down or up.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

class Canvas;
class LayoutGroup;
class SceneObject;
class World;

class UiSystem : public FrameSystem {
public:
    // Installs the service (and Input before it, when missing); a world that has one keeps it.
    static UiSystem& Install(World& world);

    UiSystem();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(LayoutGroup& layout);
    void Unregister(LayoutGroup& layout);
    int NextCanvasSequence() { return ++_lastCanvasSequence; }

    // Lays out again every layout group whose children or settings changed, parents first.
    void RebuildLayouts();
    // The topmost object under the point whose graphic takes the pointer, or null: later canvases
    // above earlier, later siblings above earlier, children above their parent.
    SceneObject* Raycast(glm::vec2 screen) const;
    // The object a press and release at that point would click, or null.
    SceneObject* ClickTargetAt(glm::vec2 screen) const;

    PointerRouter& router() { return _router; }
    // In drawing order, by the canvases' sorting orders as they stand now.
    const std::vector<Ref<Canvas>>& canvases() const;

    void Run(World& world, FramePhase phase) override;

private:
    // A canvas's sortingOrder may change after it registered (builders set it right after adding
    // the canvas): the order is checked, and restored when needed, wherever it is read.
    void KeepCanvasOrder() const;

    PointerRouter _router;
    mutable std::vector<Ref<Canvas>> _canvases;  // in drawing order
    struct LayoutEntry {
        Ref<LayoutGroup> layout;
        int depth;
    };
    std::vector<LayoutEntry> _layouts;  // parents before children
    int _lastCanvasSequence = 0;
};

}  // namespace engine
