/*
 * Keeps canvases in drawing order and layout groups in depth order, and uses both lists each
 * frame. Run rebuilds layouts first, then in the Input phase hands the pointer to the router,
 * which gets this system to query. Raycast walks the canvases from the last drawn back to the
 * first, and HitIn searches each tree front to back. Entries are Refs that can go null when their
 * object dies, so the lists are purged or the entries tested before use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {

// Calling it again returns the existing service without adding the systems twice. Input is
// installed first so that its events are ready when this system runs in the same phase.
UiSystem& UiSystem::Install(World& world) {
    if (UiSystem* existing = world.FindService<UiSystem>()) return *existing;
    Input::Install(world);
    UiSystem& ui = world.EmplaceService<UiSystem>();
    world.AddSystem(FramePhase::Input, ui);
    world.AddSystem(FramePhase::Draw, ui);
    return ui;
}

UiSystem::UiSystem() {
    _canvases.reserve(16);
    _layouts.reserve(64);
}

namespace {

// Drawing order: by sorting order, then by creation.
bool DrawnBefore(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sequence() < b.sequence();
}

// Dereferences both sides without a test, so null entries must be erased before sorting.
bool DrawnBefore(const Ref<Canvas>& a, const Ref<Canvas>& b) {
    return DrawnBefore(*a.get(), *b.get());
}

}  // namespace

// Removing first prevents a double entry and lets a canvas that registers again take its current
// place.
void UiSystem::Register(Canvas& canvas) {
    Unregister(canvas);
    auto later = [&](const Ref<Canvas>& other) {
        const Canvas* o = other.get();
        return o && DrawnBefore(canvas, *o);
    };
    _canvases.insert(std::find_if(_canvases.begin(), _canvases.end(), later), Ref<Canvas>(canvas));
}

// Const because readers such as Raycast call it; the list is mutable for that reason. The sort is
// skipped when the order already holds.
void UiSystem::KeepCanvasOrder() const {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    // Sequences are unique, so the order is total and a plain sort (no buffer) keeps it.
    if (!std::is_sorted(
            _canvases.begin(), _canvases.end(),
            [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return DrawnBefore(a, b); }))
        std::sort(_canvases.begin(), _canvases.end(),
                  [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return DrawnBefore(a, b); });
}

const std::vector<Ref<Canvas>>& UiSystem::canvases() const {
    KeepCanvasOrder();
    return _canvases;
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

static int DepthOf(const Component& c) {
    int depth = 0;
    for (const Transform* t = c.transform().parent(); t != nullptr; t = t->parent())
        ++depth;
    return depth;
}

// Depth is taken now and stored with the entry. Groups of equal depth stay in order of
// registration.
void UiSystem::Register(LayoutGroup& layout) {
    Unregister(layout);
    const int depth = DepthOf(layout);
    auto deeper = [&](const LayoutEntry& e) { return e.depth > depth; };
    _layouts.insert(std::find_if(_layouts.begin(), _layouts.end(), deeper),
                    LayoutEntry{Ref<LayoutGroup>(layout), depth});
}

void UiSystem::Unregister(LayoutGroup& layout) {
    std::erase_if(_layouts,
                  [&](const LayoutEntry& e) { return !e.layout || e.layout.get() == &layout; });
}

// Parents go first because a parent's layout can set the size that its children's layouts work
// from. The index and the size read on each pass keep the loop valid if a rebuild grows the list.
void UiSystem::RebuildLayouts() {
    for (std::size_t i = 0; i < _layouts.size(); ++i) {
        LayoutGroup* layout = _layouts[i].layout.get();
        if (!layout || !layout->isActiveAndEnabled()) continue;
        GuardStep(*layout, "Rebuild", [&] { layout->RebuildIfChanged(); });
    }
}

namespace {

SceneObject* HitIn(SceneObject& object, const UiSpace& space, glm::vec2 point) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return nullptr;
    const Rect screen = space.screenRect();
    const RectMask* mask = object.GetComponent<RectMask>();
    // An active mask hides its whole subtree outside its rectangle. Without one, children are
    // tried even where they stick out of their parent.
    const bool clipped = mask && mask->isActiveAndEnabled() && !screen.Contains(point);
    if (!clipped) {
        const auto& children = object.transform().children();
        // Later siblings are drawn on top, so they are asked first.
        for (std::size_t i = children.size(); i-- > 0;) {
            SceneObject& child = children[i]->gameObject();
            if (!child.activeInHierarchy()) continue;
            if (SceneObject* hit = HitIn(child, ChildSpace(space, child), point)) return hit;
        }
    }
    if (!screen.Contains(point)) return nullptr;
    // An object with no graphic that takes the pointer lets it through to whatever lies behind.
    for (const auto& c : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(c.get());
        if (graphic && graphic->TakesPointer()) return &object;
    }
    return nullptr;
}

}  // namespace

SceneObject* UiSystem::Raycast(glm::vec2 screen) const {
    KeepCanvasOrder();
    for (std::size_t i = _canvases.size(); i-- > 0;) {
        Canvas* canvas = _canvases[i].get();
        // Nested canvases are skipped here because the walk from their root already reaches them.
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (SceneObject* hit = HitIn(canvas->gameObject(), canvas->canvasSpace(), screen)) {
            return hit;
        }
    }
    return nullptr;
}

SceneObject* UiSystem::ClickTargetAt(glm::vec2 screen) const {
    // The same two steps a real click takes: the press target, which must also take clicks.
    SceneObject* press = FindPressHandler(Raycast(screen));
    // A press handler without a click handler yields null; the search does not go on to objects
    // behind it.
    return press && HasHandler<IPointerClickHandler>(*press) ? press : nullptr;
}

void UiSystem::Run(World& world, FramePhase phase) {
    // Before input, this gives hit tests current rectangles; before drawing, it picks up what
    // changed during the frame's updates.
    RebuildLayouts();
    if (phase != FramePhase::Input) return;
    if (const Input* input = world.FindService<Input>()) _router.Process(*input, *this);
}

}  // namespace engine
