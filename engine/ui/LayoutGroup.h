#pragma once
// LayoutGroup: places the active children of its object inside its rectangle. A rebuild gathers
// the children and computes the layout's inputs (CalculateLayoutInputHorizontal, which a subclass
// may extend, for instance to size the cells from the rectangle), then places them (SetLayout).
// The UI system rebuilds a layout only when something it depends on changed (its rectangle, its
// settings, its children's number, activity, size or pivot), so a child moved by a tween keeps
// its place until then. Children are anchored to the top-left corner of the layout.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays the children out now.
    void Rebuild();
    // Rebuilds when an input changed since the last rebuild; true when it did.
    bool RebuildIfChanged();

    virtual void CalculateLayoutInputHorizontal();
    virtual void SetLayout() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // This layout's own rectangle size.
    glm::vec2 OwnSize() const;
    // Puts a child at pos (from the layout's left edge for axis 0, top edge for axis 1) with that
    // size along the axis.
    static void PlaceChild(RectTransform& child, int axis, float pos, float size);
    // Start of a block of that size along the axis, inside the padding, by childAlignment.
    float StartOffset(int axis, float required) const;
    // Settings of the subclass that change where children go.
    virtual std::uint64_t SettingsHash() const { return 0; }

    // The active children with a rectangle, in sibling order (filled by
    // CalculateLayoutInputHorizontal).
    std::vector<RectTransform*> _children;

private:
    std::uint64_t InputsHash() const;
    std::uint64_t _lastHash = 0;
    bool _built = false;
};

// Hash helpers for SettingsHash overrides.
std::uint64_t HashMix(std::uint64_t h, std::uint64_t v);
std::uint64_t HashMix(std::uint64_t h, float v);

}  // namespace engine
