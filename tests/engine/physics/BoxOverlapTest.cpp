// The trigger pass's box test, against boxes whose answer is known by hand: a face of either box or
// an edge pair alone can separate them, and touching counts as overlapping.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/detail/BoxOverlap.h"

namespace {

using engine::physics_detail::BoxesOverlap;

struct Pair {
    const char* name;
    btTransform a;
    btTransform b;
    bool overlaps;
};

std::ostream& operator<<(std::ostream& os, const Pair& p) {
    return os << p.name;
}

const btVector3 kUnit(1, 1, 1);  // half extents: boxes 2 wide
const float kRoot2 = std::sqrt(2.0f);

btTransform At(float x, float y, float z, const btQuaternion& q = btQuaternion::getIdentity()) {
    return btTransform(q, btVector3(x, y, z));
}
btQuaternion About(const btVector3& axis, float degrees) {
    return btQuaternion(axis, degrees * 3.14159265f / 180.0f);
}

// A turned 45 degrees about z shows a ridge along z at x = sqrt 2; B turned 45 degrees about y
// shows a ridge along y. Side by side along x the ridges cross, and only x (the cross product of
// the two edges, no face normal of either box) can tell them apart.
btTransform RidgeA() {
    return At(0, 0, 0, About({0, 0, 1}, 45));
}
btTransform RidgeB(float x) {
    return At(x, 0, 0, About({0, 1, 0}, 45));
}

class BoxOverlapTest : public ::testing::TestWithParam<Pair> {};

TEST_P(BoxOverlapTest, AgreesWithTheGeometry) {
    const Pair& p = GetParam();
    EXPECT_EQ(BoxesOverlap(p.a, kUnit, p.b, kUnit), p.overlaps)
        << "whether the boxes overlap: " << p.name;
    EXPECT_EQ(BoxesOverlap(p.b, kUnit, p.a, kUnit), p.overlaps)
        << p.name << ", the other way round";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlapTest,
    ::testing::Values(
        Pair{"Apart", At(0, 0, 0), At(2.1f, 0, 0), false},
        Pair{"Overlapping", At(0, 0, 0), At(1.9f, 0.5f, -0.5f), true},
        Pair{"Touching", At(0, 0, 0), At(2.0f, 0, 0), true},
        Pair{"Inside", At(0, 0, 0), At(0.2f, 0.1f, 0, About({1, 1, 0}, 30)), true},
        // B turned 45 degrees about z on A's diagonal: A's faces see an overlap at 2,
        // B's face toward A separates them (sqrt 2 + 1 < 2 sqrt 2).
        Pair{"SeparatedByTheTurnedFace", At(0, 0, 0), At(2.0f, 2.0f, 0, About({0, 0, 1}, 45)),
             false},
        Pair{"MeetingTheTurnedFace", At(0, 0, 0), At(1.6f, 1.6f, 0, About({0, 0, 1}, 45)), true},
        // B turned 40 degrees about (1, 2, 3), a corner just off A's +x face: that face alone
        // separates them (B reaches 1.6584 along x), whichever box is asked first.
        Pair{"SeparatedByOneFaceOnly", At(0, 0, 0), At(2.6784f, 0.1f, 0.05f, About({1, 2, 3}, 40)),
             false},
        Pair{"CornerOnAFace", At(0, 0, 0), At(2.6384f, 0.1f, 0.05f, About({1, 2, 3}, 40)), true},
        Pair{"SeparatedByAnEdgePair", RidgeA(), RidgeB(2 * kRoot2 + 0.05f), false},
        Pair{"CrossingEdges", RidgeA(), RidgeB(2 * kRoot2 - 0.05f), true}),
    [](const ::testing::TestParamInfo<Pair>& info) { return std::string(info.param.name); });

}  // namespace
