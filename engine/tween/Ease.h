#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Back and elastic
// curves leave [0, 1] on purpose (overshoot); the tween applies whatever they give.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The game's animations are written against ease-out quadratic unless they say otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Every curve gives 0 at t = 0 and 1 at t = 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
