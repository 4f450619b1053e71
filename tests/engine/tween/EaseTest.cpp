/*
 * Checks the easing function at its two ends, at hand-computed points in between, and where a
 * curve must leave the range from 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number up to InOutBounce, so a curve added behind that one is not covered
    // until the bound is moved.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-3f) << "curve " << e << " at 0";
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-3f) << "curve " << e << " at 1";
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand: InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875, OutExpo at 0.5 is 1 - 2^-5 =
    // 0.96875, and InBounce at 0.5 is 1 - 0.765625, the mirror of OutBounce.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << "curve " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f) << "in-back pulls back first";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f) << "out-elastic overshoots early";
}

}  // namespace
