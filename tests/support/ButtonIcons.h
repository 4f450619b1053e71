#pragma once
// Checks of an icon on a button or a switch in a real scene: the widget at path has a child
// "Icon" showing that sprite, drawn inside the widget and letting the pointer through to it, on a
// widget big enough to hit (at least 44 points a side, in pixels on the test's screen), and clear
// of the widget's caption ("Text" or "Label") when it has one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline constexpr float kMinHitPixels = 44.0f;

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
           inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
}

inline ::testing::AssertionResult ShowsIcon(engine::World& world, const std::string& path,
                                            const std::string& sprite) {
    engine::SceneObject* widget = world.FindByPath(path);
    if (!widget) return ::testing::AssertionFailure() << "no widget at " << path;
    engine::SceneObject* iconObj = widget->Find("Icon");
    auto* icon = iconObj ? iconObj->GetComponent<engine::Image>() : nullptr;
    if (!icon) return ::testing::AssertionFailure() << path << " has no icon image";
    if (icon->sprite != sprite)
        return ::testing::AssertionFailure()
               << path << " shows '" << icon->sprite << "', not '" << sprite << "'";
    if (!iconObj->activeSelf() || !icon->enabled())
        return ::testing::AssertionFailure() << path << ": its icon is hidden";
    if (icon->raycastTarget)
        return ::testing::AssertionFailure() << path << ": its icon would take the clicks";
    const auto* widgetRect = widget->GetComponent<engine::RectTransform>();
    const auto* iconRect = iconObj->GetComponent<engine::RectTransform>();
    if (!widgetRect || !iconRect) return ::testing::AssertionFailure() << path << ": no rectangle";
    const engine::Rect hit = widgetRect->screenRect();
    const engine::Rect drawn = iconRect->screenRect();
    if (hit.width() < kMinHitPixels || hit.height() < kMinHitPixels)
        return ::testing::AssertionFailure()
               << path << " is " << hit.width() << " x " << hit.height() << " px, too small to hit";
    if (drawn.width() < 16.0f || !Inside(drawn, hit))
        return ::testing::AssertionFailure()
               << path << ": its icon (" << drawn.width() << " px at " << drawn.min.x << ", "
               << drawn.min.y << ") is not drawn inside it";
    for (const char* caption : {"Text", "Label"}) {
        const engine::SceneObject* text = widget->Find(caption);
        const auto* textRect = text ? text->GetComponent<engine::RectTransform>() : nullptr;
        if (textRect && Overlap(textRect->screenRect(), drawn))
            return ::testing::AssertionFailure() << path << ": its icon lies under its " << caption;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
