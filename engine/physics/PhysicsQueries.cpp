// Overlap queries of Physics: the broadphase finds candidates, each collider's exact test decides.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/PhysicsProxy.h"

namespace engine {
using namespace physics_detail;

namespace {
// Answers sphere and circle overlap questions in two stages. The callback here collects the
// proxies whose broadphase boxes meet the query's box; Overlap then sorts them, filters by layer
// and trigger, and runs the caller's exact test on each collider. The public queries supply only
// the box, the test and, for the Overlap variants, a list to fill. Candidates pass through one
// member buffer that each query clears, so a test must not start another query.
struct GatherCallback : btBroadphaseAabbCallback {
    explicit GatherCallback(std::vector<PhysicsProxy*>& hits) : hits(&hits) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (PhysicsProxy* p = PhysicsProxy::Of(object)) hits->push_back(p);
        return true;
    }
    std::vector<PhysicsProxy*>* hits;
};

// Far enough along z to reach any collider of a scene, near enough to keep float sums exact.
constexpr float kPlaneReach = 1e7f;
}  // namespace

template <class Test>
int Physics::Overlap(const glm::vec3& aabbMin, const glm::vec3& aabbMax, LayerMask mask,
                     QueryTriggers triggers, std::vector<Collider*>* out, Test&& test) {
    // Also carries out pending joins, so a collider enabled since the last step can be found. A
    // query may therefore change the physics world.
    SyncTransforms();
    _queryHits.clear();
    GatherCallback gather(_queryHits);
    // Box overlap is only a first guess: a sphere of radius 1 has a box whose corners lie about
    // 1.73 from its centre, so a candidate near a corner may be out of reach.
    _bullet->broadphase.aabbTest(ToBt(aabbMin), ToBt(aabbMax), gather);
    // Join order, whatever the broadphase tree looks like.
    std::sort(_queryHits.begin(), _queryHits.end(),
              [](const PhysicsProxy* l, const PhysicsProxy* r) { return l->id < r->id; });
    int found = 0;
    for (PhysicsProxy* p : _queryHits) {
        if (!LayerInMask(p->object->layer, mask)) continue;
        if (p->trigger && triggers == QueryTriggers::Ignore) continue;
        auto consider = [&](Collider& c) {
            if (!test(c)) return false;
            ++found;
            if (out) out->push_back(&c);
            // A miss returns false too, so with a list the search runs through all candidates;
            // without one, found never passes 1.
            return out == nullptr;  // a yes/no question stops at the first hit
        };
        if (p->kind == PhysicsProxy::Kind::Body) {
            // A body has a single broadphase entry for all its colliders, so each is tested by
            // itself; two touching out of three add two.
            for (Collider* c : p->colliders) {
                if (consider(*c)) return found;
            }
        } else if (p->collider && consider(*p->collider)) {
            return found;
        }
    }
    return found;
}

bool Physics::CheckSphere(const glm::vec3& centre, float radius, LayerMask mask,
                          QueryTriggers triggers) {
    const glm::vec3 r(radius);
    return Overlap(centre - r, centre + r, mask, triggers, nullptr,
                   [&](const Collider& c) { return c.OverlapsSphere(centre, radius); }) > 0;
}

int Physics::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                           LayerMask mask, QueryTriggers triggers) {
    const glm::vec3 r(radius);
    // The list is not cleared: with three entries already in it and two hits, it ends with five
    // and the call returns 2.
    return Overlap(centre - r, centre + r, mask, triggers, &out,
                   [&](const Collider& c) { return c.OverlapsSphere(centre, radius); });
}

bool Physics::CheckCircle(const glm::vec2& centre, float radius, LayerMask mask,
                          QueryTriggers triggers) {
    // The box is a tall column: centre (2, 3) with radius 1 spans x 1 to 3 and y 2 to 4, so depth
    // along z does not rule a collider out.
    const glm::vec3 lo(centre.x - radius, centre.y - radius, -kPlaneReach);
    const glm::vec3 hi(centre.x + radius, centre.y + radius, kPlaneReach);
    return Overlap(lo, hi, mask, triggers, nullptr,
                   [&](const Collider& c) { return c.OverlapsCircleXY(centre, radius); }) > 0;
}

int Physics::OverlapCircle(const glm::vec2& centre, float radius, std::vector<Collider*>& out,
                           LayerMask mask, QueryTriggers triggers) {
    const glm::vec3 lo(centre.x - radius, centre.y - radius, -kPlaneReach);
    const glm::vec3 hi(centre.x + radius, centre.y + radius, kPlaneReach);
    return Overlap(lo, hi, mask, triggers, &out,
                   [&](const Collider& c) { return c.OverlapsCircleXY(centre, radius); });
}

}  // namespace engine
