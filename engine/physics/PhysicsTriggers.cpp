// The trigger pass of the physics step. Bullet's points for a trigger pair come from the poses
// before the step and linger after the shapes part, so an entry or exit read from them comes steps
// late. Triggers therefore make no Bullet pairs: each step tests them here on the poses it has just
// made, a bounding box test first and then the exact one (boxes against boxes by separating axes,
// any other shape through Bullet). A pair in which nothing moved keeps what it was.
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/BoxOverlap.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/PhysicsProxy.h"

namespace engine {
using namespace physics_detail;

namespace {
// Whether two shapes overlap on their current poses: any closest point at or below zero distance.
struct OverlapTest : btCollisionWorld::ContactResultCallback {
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0.0f) overlaps = true;
        return 0.0f;
    }
    bool overlaps = false;
};

const btBoxShape* AsBox(const btCollisionShape* shape) {
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape)
                                                        : nullptr;
}

// A box against a shape made of boxes (one, or a compound of them); no answer for anything else.
std::optional<bool> BoxAgainst(const btTransform& boxPose, const btBoxShape& box,
                               const btTransform& pose, const btCollisionShape& shape) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    if (const btBoxShape* other = AsBox(&shape))
        return BoxesOverlap(boxPose, half, pose, other->getHalfExtentsWithMargin());
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return std::nullopt;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!AsBox(compound.getChildShape(i))) return std::nullopt;
    }
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btBoxShape& child = *AsBox(compound.getChildShape(i));
        if (BoxesOverlap(boxPose, half, pose * compound.getChildTransform(i),
                         child.getHalfExtentsWithMargin()))
            return true;
    }
    return false;
}

bool ShapesOverlap(btCollisionWorld& world, btCollisionObject& trigger, btCollisionObject& other) {
    if (const btBoxShape* box = AsBox(trigger.getCollisionShape())) {
        const std::optional<bool> overlaps =
            BoxAgainst(trigger.getWorldTransform(), *box, other.getWorldTransform(),
                       *other.getCollisionShape());
        if (overlaps) return *overlaps;
    }
    OverlapTest test;
    world.contactPairTest(&trigger, &other, test);
    return test.overlaps;
}

bool IsStill(const btCollisionObject& object) {
    return object.getActivationState() == ISLAND_SLEEPING;
}

struct Bounds {
    btVector3 lo;
    btVector3 hi;
};

Bounds BoundsOf(const btCollisionObject& object) {
    Bounds b;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), b.lo, b.hi);
    return b;
}

bool Overlaps(btCollisionWorld& world, const ContactTracker& tracker, std::uint64_t key,
              PhysicsProxy& trigger, const Bounds& triggerBounds, bool triggerStill,
              PhysicsProxy& other) {
    if (triggerStill && IsStill(*other.bt)) return tracker.WasTouching(key);
    const Bounds otherBounds = BoundsOf(*other.bt);
    if (!TestAabbAgainstAabb2(triggerBounds.lo, triggerBounds.hi, otherBounds.lo, otherBounds.hi))
        return false;
    return ShapesOverlap(world, *trigger.bt, *other.bt);
}
}  // namespace

void Physics::CollectTriggerPairs() {
    for (auto& owned : _colliders) {
        PhysicsProxy& t = *owned;
        if (!t.trigger || !t.bt->getBroadphaseHandle()) continue;
        // A trigger on a body's object moves with it: take its pose after the write-back.
        if (t.object->transform().worldVersion() != t.syncedVersion) SyncColliderFromTransform(t);
        const Bounds bounds = BoundsOf(*t.bt);
        const bool still = IsStill(*t.bt);
        auto consider = [&](PhysicsProxy& other) {
            if (other.object == t.object || !other.collider || !other.bt->getBroadphaseHandle())
                return;
            const std::uint64_t key = ContactTracker::KeyOf(t.id, other.id);
            if (Overlaps(_bullet->world, _tracker, key, t, bounds, still, other))
                AddTriggerPair(t, other);
        };
        for (auto& body : _bodies)
            consider(*body);
        // A trigger carried by a body reports the walls it meets as well.
        if (!HasJoinedBody(*t.object)) continue;
        for (auto& other : _colliders) {
            if (!other->trigger) consider(*other);
        }
    }
}

void Physics::AddTriggerPair(PhysicsProxy& trigger, PhysicsProxy& other) {
    TouchingPair pair;
    pair.key = ContactTracker::KeyOf(trigger.id, other.id);
    pair.a = trigger.id < other.id ? &trigger : &other;
    pair.b = trigger.id < other.id ? &other : &trigger;
    pair.trigger = true;
    _tracker.Add(pair);
}

}  // namespace engine
