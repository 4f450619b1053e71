#include "engine/physics/detail/BoxOverlap.h"

#include <cmath>

namespace engine::physics_detail {

bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                  const btVector3& halfB) {
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    // B's axes and centre in A's frame.
    const btMatrix3x3 r = ra.transposeTimes(rb);
    const btVector3 t = (b.getOrigin() - a.getOrigin()) * ra;
    // A small slack keeps parallel edges (a zero cross product) from reading as separating.
    constexpr btScalar kSlack = 1e-6f;
    btScalar absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            absR[i][j] = std::fabs(r[i][j]) + kSlack;
    }
    for (int i = 0; i < 3; ++i) {  // A's face normals
        const btScalar rb_ = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (std::fabs(t[i]) > halfA[i] + rb_) return false;
    }
    for (int j = 0; j < 3; ++j) {  // B's face normals
        const btScalar ra_ = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra_ + halfB[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {  // A's edge i crossed with B's edge j
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar ra_ = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar rb_ = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra_ + rb_) return false;
        }
    }
    return true;
}

}  // namespace engine::physics_detail
