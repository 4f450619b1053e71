/*
 * Polls the carousel every frame and repaints the row of dots only when the centred card changes.
 * AddPageDots builds the dots unlit, and since no index counts as lit at first, the first Update
 * that finds a centred card lights one.
 */
#include "app/scenes/PageDots.h"

#include <string>

#include "app/scenes/UiBuild.h"
#include "cubegame/effects/CenterOnChild.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

constexpr float kDot = 12.0f;
constexpr float kLit = 18.0f;
constexpr float kGap = 14.0f;

}  // namespace

void PageDots::Update() {
    const cubegame::CenterOnChild* carousel = _carousel.get();
    const int index = carousel ? carousel->GetCenterChildIndex() : -1;
    // A negative index, from a missing carousel or no centred card, leaves the last dot lit.
    if (index >= 0 && index != _lit) Light(index);
}

void PageDots::Light(int index) {
    _lit = index;
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        engine::Image* dot = _dots[i].get();
        // A dot whose image is gone is skipped; the others keep their indices.
        if (!dot) continue;
        const bool lit = static_cast<int>(i) == index;
        dot->color = lit ? ui::Rgb(0xFFD166) : ui::Rgb(0xFFFFFF, 0.35f);
        if (auto* rect = dot->rectTransform()) rect->sizeDelta = glm::vec2(lit ? kLit : kDot);
    }
}

PageDots& AddPageDots(engine::World& world, engine::Transform& parent,
                      cubegame::CenterOnChild& carousel, glm::vec2 position, int count) {
    engine::RectTransform& row =
        ui::Rect(world, parent, "Dots", {0.5f, 0.5f}, position, {200.0f, kDot});
    std::vector<engine::Ref<engine::Image>> dots;
    // Centres the row on zero: three dots, 18 + 14 = 32 apart, stand at -32, 0 and 32.
    for (int i = 0; i < count; ++i)
        dots.emplace_back(
            ui::Image(world, row.transform(), "Dot" + std::to_string(i), {0.5f, 0.5f},
                      {(static_cast<float>(i) - (count - 1) * 0.5f) * (kLit + kGap), 0.0f},
                      glm::vec2(kDot), ui::Rgb(0xFFFFFF, 0.35f), "Circle"));
    return row.gameObject().AddComponent<PageDots>(engine::Ref<cubegame::CenterOnChild>(carousel),
                                                   std::move(dots));
}

}  // namespace app
