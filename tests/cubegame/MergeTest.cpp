/*
 * Checks what a contact between two cubes leads to: equal kinds join into one cube of the next
 * kind, while different kinds bounce and lose speed. The tests place cubes by hand in the built
 * scene, run a frame, bring about a contact and then look for the outcome among the live cubes.
 * The contact comes either from the physics, by giving a cube a velocity and running frames, or
 * from a direct call of OnCollisionEnter with a hand-filled Collision, which leaves no physics
 * step between the cause and the reading.
 */
#include <cmath>

#include "PlozarFixture.h"
#include "cubegame/EndLine.h"
#include "cubegame/InitItems.h"
#include "cubegame/panels/RewardPanel.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

using cubegame::CubeItem;
using cubegame::CubeType;
using cubegame_test::PlozarFixture;

namespace {

// A board built by hand: the arrangement and waiting cube are cleared, cubes placed where a test
// needs them.
class BoardFixture : public PlozarFixture {
protected:
    // The wait has to outlast the entrance. With eight items the shooting cube appears at 0.8 s
    // and the last thud comes at 0.9 s, so clearing after 1.5 s leaves nothing to arrive later on
    // the emptied board.
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        Seconds(1.5);
        ClearBoard();
    }
    // The last created cube of that kind that is not marked for destruction.
    CubeItem* Find(const std::string& name) {
        // A cube's name is its number, so index 2 is found as "8". Later matches overwrite earlier
        // ones, and null means there is no such cube, which the tests use both to wait for a merge
        // and to prove that none happened.
        CubeItem* found = nullptr;
        for (auto* c : LiveCubes())
            if (c->gameObject().name() == name) found = c;
        return found;
    }
};

}  // namespace

TEST_F(BoardFixture, TwoEqualCubesMergeOnceAtTheirMidpoint) {
    auto* reward = world.FindByPath("Canvas/RewardPanel")->GetComponent<cubegame::RewardPanel>();
    ASSERT_NE(reward, nullptr) << "the scene has its reward panel";
    ASSERT_EQ(reward->hightMerge(), 0) << "nothing offered yet";
    Place(2, {-3.0f, 1.25f, 15.0f});
    // The number is 2 to the power of index + 1: index 2 is an 8, and two of them give index 3, a
    // 16.
    CubeItem& mover = Place(2, {3.0f, 1.25f, 15.0f});
    Frames(1);
    mover.rigidbody()->SetVelocity({-12.0f, 0, 0});
    const int scoreBefore = ui().GetCurrentScore();
    // At 12 units a second the 6 units between the centres close in about 0.5 s, so 60 frames
    // leave room to spare. The loop stops at the first frame with a 16, before the new cube has
    // moved far.
    for (int i = 0; i < 60 && !Find("16"); ++i)
        Frames(1);
    CubeItem* merged = Find("16");
    ASSERT_NE(merged, nullptr) << "two 8s make a 16";
    EXPECT_EQ(merged->numberIndex, 3) << "the merged cube's index";
    EXPECT_EQ(Find("8"), nullptr) << "both parents are gone";
    // Both parents sit at z 15, so their midpoint does too. The x is left out because it depends
    // on how far the mover has come.
    EXPECT_NEAR(merged->transform().position().z, 15.0f, 0.5f) << "at their midpoint";
    // A contact concerns two cubes, and if both counted the merge this would read 2.
    EXPECT_EQ(stage().mergeIndex(), 1) << "the combo counter advances once, not twice";
    EXPECT_EQ(SoundsNamed("ComboHit1"), 1) << "the first merge of the combo plays its first sound";
    // The first offer sets the threshold to 256; a 16 does not open the panel.
    EXPECT_EQ(reward->hightMerge(), 256) << "the reward panel is offered the new cube";
    EXPECT_FALSE(reward->gameObject().activeSelf()) << "the reward panel stays closed for a 16";
    Seconds(0.6);
    EXPECT_EQ(ui().GetCurrentScore(), scoreBefore + 16) << "the score grows by the new number";
}

TEST_F(BoardFixture, DifferentCubesBounceWithTheirDepthFactor) {
    struct Case {
        float z;
        float factor;
    };
    for (const Case c : {Case{12.0f, 0.7f}, Case{30.0f, 0.1f}}) {
        // The mover covers about 0.17 units a frame at speed 10, so the 30 frames below allow 5
        // units of travel against centres 2.6 apart.
        CubeItem& still = Place(1, {0.0f, 1.25f, c.z + 2.6f});
        CubeItem& moving = Place(2, {0.0f, 1.25f, c.z});
        Frames(1);
        moving.rigidbody()->SetVelocity({0, 0, 10.0f});
        bool hit = false;
        for (int i = 0; i < 30 && !hit; ++i) {
            // The speed is taken before the frame because the contact changes it within the frame.
            // The rotation coming unfrozen is the sign that the contact took place. From speed 10
            // the limit is 8 in the near case and 2 in the far one.
            const float before = moving.rigidbody()->velocity().z;
            Frames(1);
            if (!moving.rigidbody()->freezeRotation()) {
                hit = true;
                EXPECT_LT(moving.rigidbody()->velocity().z, before * c.factor + 1.0f)
                    << "depth " << c.z;
            }
        }
        EXPECT_TRUE(hit) << "depth " << c.z << ": the contact unfreezes the rotation";
        EXPECT_EQ(moving.cubeType(), CubeType::NONE)
            << "different cubes do not merge: the moving one keeps its kind";
        EXPECT_EQ(still.cubeType(), CubeType::NONE)
            << "different cubes do not merge: the still one keeps its kind";
        world.Destroy(still.gameObject());
        world.Destroy(moving.gameObject());
        // Destroyed cubes leave at the end of a frame, so one is run before the next pair is
        // placed.
        Frames(1);
    }
}

// The contact itself scales the velocity: by 0.7 within 21 of the launch marker, by 0.1 beyond.
TEST_F(BoardFixture, ABounceScalesTheVelocityByItsDepthFactor) {
    struct Case {
        float distance;  // from the launch marker
        float factor;
    };
    // Depth is measured from the launch marker and not from the world origin. The distances 20.9
    // and 21.1 lie on either side of the limit of 21.
    const glm::vec3 launch = world.FindObject("ItemPos")->transform().position();
    for (const Case c :
         {Case{12.0f, 0.7f}, Case{20.9f, 0.7f}, Case{21.1f, 0.1f}, Case{30.0f, 0.1f}}) {
        CubeItem& moving = Place(2, launch + glm::vec3(0.0f, 0.0f, c.distance));
        CubeItem& still = Place(1, launch + glm::vec3(0.0f, 0.0f, c.distance + 2.6f));
        Frames(1);
        // Three different non-zero parts show that the whole vector is scaled: 0.7 gives (1.4,
        // 0.35, 7) and 0.1 gives (0.2, 0.05, 1).
        const glm::vec3 v(2.0f, 0.5f, 10.0f);
        moving.rigidbody()->SetVelocity(v);
        engine::Collision contact;
        contact.gameObject = engine::Ref<engine::SceneObject>(still.gameObject());
        moving.OnCollisionEnter(contact);
        // No frame runs between setting the velocity and reading it, so gravity and friction have
        // no part in it and the tolerance can be tight.
        const glm::vec3 after = moving.rigidbody()->velocity();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(after[axis], v[axis] * c.factor, 1e-4f)
                << c.distance << " from the launch marker, axis " << axis;
        EXPECT_FALSE(moving.rigidbody()->freezeRotation()) << "the bounce unfreezes the rotation";
        world.Destroy(still.gameObject());
        world.Destroy(moving.gameObject());
        Frames(1);
    }
}

// The merged cube flies onto a twin closer than 6.5 (and the two merge again: merges chain) and is
// kicked when the twin is 6.5 or more away.
TEST_F(BoardFixture, MergedCubeFliesToANearTwinOrIsKicked) {
    struct Case {
        float twinOffset;
        bool flies;
    };
    for (const Case c : {Case{6.49f, true}, Case{6.5f, false}}) {
        // Two 4s a little apart (their contact is run directly); an 8 waits beyond their midpoint.
        CubeItem& a = Place(1, {0.0f, 1.25f, 20.0f});
        CubeItem& b = Place(1, {0.0f, 1.25f, 22.7f});
        // The midpoint of 20 and 22.7 is 21.35, which puts the twin at z 27.84 in the near case
        // and 27.85 in the far one.
        CubeItem& twin = Place(2, {0.0f, 1.25f, 21.35f + c.twinOffset});
        // A kinematic body is not pushed by forces, so the twin stays at the exact distance under
        // test and the target computed from it stays valid.
        twin.gameObject().GetComponent<engine::RigidBody>()->SetKinematic(true);
        const glm::vec3 target = twin.transform().position() + glm::vec3(0, 0.5f, 0);
        Frames(1);
        engine::Collision contact;
        contact.gameObject = engine::Ref<engine::SceneObject>(b.gameObject());
        a.OnCollisionEnter(contact);
        // The new cube may be destroyed by a second merge while frames run. The Ref then tests
        // false and ends the loop below, where a plain pointer would dangle.
        engine::Ref<CubeItem> merged;
        for (auto* cube : LiveCubes())
            if (cube->gameObject().name() == "8" && cube != &twin)
                merged = engine::Ref<CubeItem>(*cube);
        ASSERT_TRUE(merged) << "the contact made a new 8";
        float closest = 1e9f;
        float highest = 0.0f;
        for (int f = 0; f < 90; ++f) {
            Frames(1);
            if (!merged) break;
            closest = std::min(closest, glm::distance(merged->transform().position(), target));
            highest = std::max(highest, merged->transform().position().y);
        }
        if (c.flies) {
            // The second merge can remove the cube before a frame samples it close to the target,
            // so a finished 16 counts as arrival as well.
            EXPECT_TRUE(closest < 0.8f || Find("16")) << "it reaches 0.5 above its twin";
            EXPECT_NE(Find("16"), nullptr) << "and merges with it: merges chain";
            // The cube starts at about 1.25 and its target is at 1.75, so a straight path would
            // stay below 3.
            EXPECT_GT(highest, 3.0f) << "in an arc";
        } else {
            EXPECT_GT(closest, 2.0f) << "no flight at 6.5";
            EXPECT_EQ(Find("16"), nullptr) << "no merge without the flight";
            EXPECT_GT(highest, 1.8f) << "kicked up";
        }
        // The near case leaves a 16 behind. It has to go before the far case, which expects to
        // find none.
        for (auto* cube : LiveCubes())
            world.Destroy(cube->gameObject());
        Seconds(0.5);
    }
}

TEST_F(BoardFixture, KickAtTheEndLineHasNoUpwardPart) {
    // The upward part of a kick grows with the distance beyond the end line. A midpoint exactly on
    // the line gives a distance of 0 and so no lift.
    const float endZ = cubegame::EndLine::instance->transform().localPosition().z;
    CubeItem& a = Place(3, {-1.35f, 1.25f, endZ});
    CubeItem& b = Place(3, {1.35f, 1.25f, endZ});
    Frames(1);
    engine::Collision contact;
    contact.gameObject = engine::Ref<engine::SceneObject>(b.gameObject());
    a.OnCollisionEnter(contact);
    CubeItem* merged = Find("32");
    ASSERT_NE(merged, nullptr) << "the two 16s made a 32";
    // Two frames last 0.033 s, long enough for a physics step of 0.02 s to apply the kick; a
    // single frame of 0.017 s might contain none.
    Frames(2);
    EXPECT_LT(merged->rigidbody()->velocity().y, 0.3f) << "(0, 0, 200): nothing upward";
    // A forward force of 200 for 0.02 s on a mass of 3 gives about 1.3.
    EXPECT_GT(merged->rigidbody()->velocity().z, 0.5f) << "forward";
}

// The cubes of an opening arrangement are children of the arrangement object far back in the box;
// a merge of two of them is deep beyond the end line, so the new cube is thrown high.
TEST_F(PlozarFixture, MergeOfTwoArrangementCubesDeepInTheBoxKicksUp) {
    Build();
    Seconds(1.5);
    auto* arrangement = world.FindObjectOfType<cubegame::InitItems>();
    ASSERT_NE(arrangement, nullptr) << "a new game deals an arrangement";
    ASSERT_GE(arrangement->items.size(), 2u) << "the arrangement has two cubes to merge";
    CubeItem* a = arrangement->items[0]->GetComponent<CubeItem>();
    CubeItem* b = arrangement->items[1]->GetComponent<CubeItem>();
    ASSERT_TRUE(a && b) << "both arrangement items are cubes";
    ASSERT_TRUE(a->transform().parent() == &arrangement->transform())
        << "a child of the arrangement";
    // Only the two stay, side by side and of one kind, so no twin draws the merged cube away.
    for (auto* c : LiveCubes())
        if (c != a && c != b) world.Destroy(c->gameObject());
    // Cubes merge only when their indices are equal, and the two dealt items may differ.
    b->numberIndex = a->numberIndex;
    b->Reload();
    // These are world positions, although both cubes are children of the arrangement, so the depth
    // can be compared with the world position of the end line.
    a->transform().SetPosition({-1.35f, 1.25f, 25.0f});
    b->transform().SetPosition({1.35f, 1.25f, 25.0f});
    Frames(1);
    ASSERT_GT(25.0f - cubegame::EndLine::instance->transform().position().z, 10.0f)
        << "the merge is far beyond the end line";

    engine::Collision contact;
    contact.gameObject = engine::Ref<engine::SceneObject>(b->gameObject());
    a->OnCollisionEnter(contact);
    engine::Ref<CubeItem> merged;
    // The kind of the dealt cubes is not known beforehand, so the new cube is found as the one
    // that is neither parent, not by its name.
    for (auto* cube : LiveCubes())
        if (cube != a && cube != b) merged = engine::Ref<CubeItem>(*cube);
    ASSERT_TRUE(merged) << "the two made a new cube";
    float rising = -1e9f;
    // Not every frame contains a physics step, and gravity lowers the speed afterwards, so the
    // highest value of three frames is kept.
    for (int f = 0; f < 3 && merged; ++f) {
        Frames(1);
        rising = std::max(rising, merged->rigidbody()->velocity().y);
    }
    // min(1000, (25 - 5) * 120) for one step of 0.02 s on a mass of 3: about 6.7 upward.
    EXPECT_GT(rising, 4.0f) << "thrown high, not kicked down";
}

TEST_F(BoardFixture, ShotThatHitsTheFarWallFirstKeepsItsTrail) {
    CubeItem& cube = Place(0, {0.0f, 1.25f, 30.0f});
    Frames(1);
    // The state of a launched cube is set by hand: in flight, with its trail on.
    cube.isShoot = true;
    cube.trailRenderer->SetEnabled(true);
    cube.rigidbody()->SetVelocity({0, 0, 25.0f});
    for (int i = 0; i < 40 && cube.isShoot; ++i)
        Frames(1);
    EXPECT_FALSE(cube.isShoot) << "the far wall ends the shot";
    EXPECT_LT(std::fabs(cube.rigidbody()->velocity().z), 1.0f) << "it stops dead";
    // The second cube is of another kind, so this contact is a bounce and no merge. It comes after
    // the wall has already ended the shot.
    CubeItem& other = Place(1, {0.0f, 1.25f, cube.transform().position().z - 2.8f});
    Frames(1);
    engine::Collision contact;
    contact.gameObject = engine::Ref<engine::SceneObject>(other.gameObject());
    cube.OnCollisionEnter(contact);
    EXPECT_TRUE(cube.trailRenderer->enabled()) << "its trail stays on for good";
    EXPECT_FALSE(cubegame::EndLine::IsSettled(cube)) << "and the end line never counts it";
}
