/*
 * Checks that a curve through one control point comes back as one point per segment, without the
 * start and ending exactly on the end point.
 */
#include <gtest/gtest.h>

#include "cubegame/BezierUtils.h"

using cubegame::BezierUtils;

TEST(BezierUtils, ListsTheCurveWithoutItsStart) {
    const glm::vec3 a(0, 0, 0), c(5, 10, 0), b(10, 0, 0);
    EXPECT_TRUE(BezierUtils::GetBeizerList(a, c, b, 0).empty()) << "0 segments: no points";
    const auto one = BezierUtils::GetBeizerList(a, c, b, 1);
    ASSERT_EQ(one.size(), 1u) << "1 segment: one point";
    EXPECT_EQ(one[0], b) << "the last point is the end";
    const auto ten = BezierUtils::GetBeizerList(a, c, b, 10);
    ASSERT_EQ(ten.size(), 10u) << "10 segments: ten points";
    EXPECT_EQ(ten.back(), b) << "the curve ends at the end point";
    EXPECT_NE(ten.front(), a) << "the start itself is left out";
    // Index 4 is the fifth point, so t = 5/10 and the height is 2 * 0.5 * 0.5 * 10 = 5.
    EXPECT_NEAR(ten[4].y, 5.0f, 1e-5f) << "halfway: 2 (1 - t) t of the control height";
    EXPECT_NEAR(ten[4].x, 5.0f, 1e-5f) << "halfway across";
}
