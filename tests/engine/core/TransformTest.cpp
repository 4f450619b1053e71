// World poses follow every change along the chain of parents, however often they were read
// before: a kept world matrix must never outlive a move, turn, scale or re-parenting above it.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace {

using engine::SceneObject;
using engine::Transform;

// The world matrix worked out from scratch, from the local values along the chain.
glm::mat4 FromScratch(const Transform& t) {
    // Scale applies first, then rotation, then translation. Only local values are read, never a
    // kept matrix, so a stale one cannot slip into the expected result.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    // The parent's matrix goes on the left, so a point passes through the object's own values
    // first and then up the chain, ending at the object without a parent.
    return t.parent() ? FromScratch(*t.parent()) * local : local;
}

// glm matrices are indexed by column and then row, and the failure message gives the indices in
// that order.
void ExpectNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& what) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f)
                << what << " [" << c << "][" << r << "]";
    }
}

// Holds references only; the objects belong to the world of the running test.
struct Chain {
    SceneObject& root;
    SceneObject& mid;
    SceneObject& leaf;
    SceneObject& other;  // a second root, to move things under
};

// The name also becomes the test's name, so it must be unique in the list and made of characters
// GoogleTest accepts there.
struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << c.name;
}

class TransformTest : public ::testing::TestWithParam<Change> {};

// Each change gets a freshly built chain: all matrices are read once, the change is made, and then
// every object is compared with the matrix worked out from its local values.
TEST_P(TransformTest, WorldPosesFollowTheChangeAfterBeingRead) {
    engine::World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& mid = world.CreateObject("Mid", &root.transform());
    SceneObject& leaf = world.CreateObject("Leaf", &mid.transform());
    SceneObject& other = world.CreateObject("Other");
    root.transform().SetLocalPosition({1, 2, 3});
    root.transform().SetLocalEulerAngles({0, 30, 0});
    mid.transform().SetLocalPosition({0, 0, 4});
    // Makes the parent's scale matter: the leaf's offset of 0.5 becomes 1 under it, so the leaf
    // lies at (1, 0, 4) in the root's space.
    mid.transform().SetLocalScale({2, 2, 2});
    leaf.transform().SetLocalPosition({0.5f, 0, 0});
    other.transform().SetLocalPosition({-5, 0, 0});
    Chain chain{root, mid, leaf, other};
    // Read everything first, so whatever is kept is kept.
    for (SceneObject* o : {&root, &mid, &leaf, &other})
        (void)o->transform().localToWorldMatrix();

    GetParam().apply(chain);

    // Objects the change should not move are compared too, so a wrong update there would also
    // show.
    for (SceneObject* o : {&root, &mid, &leaf, &other}) {
        const Transform& t = o->transform();
        ExpectNear(t.localToWorldMatrix(), FromScratch(t), o->name() + " after " + GetParam().name);
        // Column 3 of the matrix is the translation. position() is compared on its own besides the
        // matrix.
        const glm::vec3 p = glm::vec3(FromScratch(t)[3]);
        EXPECT_NEAR(glm::distance(t.position(), p), 0.0f, 1e-4f) << o->name() << " position";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformTest,
    ::testing::Values(
        Change{"RootMoved",
               [](Chain& c) {
                   c.root.transform().SetLocalPosition({7, 0, -1});
               }},
        Change{"MidTurned",
               [](Chain& c) {
                   c.mid.transform().SetLocalEulerAngles({0, 0, 90});
               }},
        Change{"LeafScaled",
               [](Chain& c) {
                   c.leaf.transform().SetLocalScale({3, 1, 1});
               }},
        Change{"RootScaled",
               [](Chain& c) {
                   c.root.transform().SetLocalScale({0.5f, 1, 2});
               }},
        Change{"WorldPoseSet",
               [](Chain& c) {
                   // Sets a world pose below a turned and scaled chain. The check is that the
                   // matrix agrees with the resulting local values, not that the leaf lies at (9,
                   // 9, 9). The quaternion takes w first, so this is no rotation.
                   c.leaf.transform().SetPositionAndRotation({9, 9, 9}, glm::quat(1, 0, 0, 0));
               }},
        Change{"MovedUnderAnotherKeepingLocal",
               [](Chain& c) { c.mid.transform().SetParent(&c.other.transform(), false); }},
        Change{"MovedUnderAnotherThenItMoves",
               [](Chain& c) {
                   c.mid.transform().SetParent(&c.other.transform(), true);
                   (void)c.leaf.transform().localToWorldMatrix();
                   // The leaf was read under its new chain just before, so this turn has to reach
                   // a matrix kept two levels down.
                   c.other.transform().SetLocalEulerAngles({45, 0, 0});
               }},
        Change{"MadeARoot", [](Chain& c) { c.mid.transform().SetParent(nullptr, false); }},
        Change{"ReadBetweenTwoMoves",
               [](Chain& c) {
                   c.root.transform().SetLocalPosition({0, 5, 0});
                   (void)c.leaf.transform().localToWorldMatrix();
                   // The read in between makes the leaf's matrix current again, so this second
                   // move must make it out of date once more; noting only the first change would
                   // fail here.
                   c.mid.transform().SetLocalPosition({1, 1, 1});
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
