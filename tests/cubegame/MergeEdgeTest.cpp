// Contacts at the edges of the merge rules, each run directly on two placed cubes: the merge lock,
// the top of the cube table, and a twin that waits on the launch line.
#include "PlozarFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

using cubegame::CubeItem;
using cubegame_test::PlozarFixture;

namespace {

// The real scene with its board cleared: only the cubes a test places are there.
class EmptyBoardFixture : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        Seconds(1.5);
        ClearBoard();
    }
    std::vector<CubeItem*> Named(const std::string& name) {
        std::vector<CubeItem*> out;
        for (auto* c : LiveCubes())
            if (c->gameObject().name() == name) out.push_back(c);
        return out;
    }
    // The contact as the physics reports it to `a`'s handler.
    static void Touch(CubeItem& a, CubeItem& b) {
        engine::Collision contact;
        contact.gameObject = engine::Ref<engine::SceneObject>(b.gameObject());
        a.OnCollisionEnter(contact);
    }
    int LastIndex() { return static_cast<int>(ui().cubeAttributes.size()) - 1; }
};

TEST_F(EmptyBoardFixture, WhileTheLockIsHeldEqualCubesBounce) {
    // Apart enough that the physics makes no contact of its own.
    CubeItem& a = Place(1, {-1.5f, 1.25f, 15.0f});
    CubeItem& b = Place(1, {1.5f, 1.25f, 15.0f});
    Frames(1);
    stage().isCollision = true;  // a merge a moment ago
    Touch(a, b);
    EXPECT_EQ(Named("4").size(), 2u) << "both cubes stay: the contact is a bounce";
    EXPECT_TRUE(Named("8").empty()) << "no merged cube";
    EXPECT_EQ(stage().mergeIndex(), 0) << "a bounce plays no combo";

    stage().isCollision = false;
    Touch(a, b);
    EXPECT_EQ(Named("8").size(), 1u) << "with the lock free the same contact merges";
    EXPECT_TRUE(stage().isCollision) << "the merge holds the lock";
    Touch(b, a);
    EXPECT_EQ(Named("8").size(), 1u) << "the other cube's handler of that contact bounces";
    EXPECT_EQ(stage().mergeIndex(), 1) << "one combo for one merge";
}

TEST_F(EmptyBoardFixture, TwoTopCubesMakeOneMoreOfTheTopKindThatStillScores) {
    const int last = LastIndex();
    ASSERT_GE(last, 6) << "the table holds at least seven kinds";
    const cubegame::CubeAttribute top = ui().GetAttribute(last);
    CubeItem& a = Place(last, {-1.5f, 1.25f, 15.0f});
    CubeItem& b = Place(last, {1.5f, 1.25f, 15.0f});
    Frames(1);
    const int scoreBefore = ui().GetCurrentScore();
    Touch(a, b);
    const auto tops = Named(top.name);
    ASSERT_EQ(tops.size(), 1u) << "the parents are gone and one cube of the top kind is made";
    EXPECT_EQ(tops[0]->numberIndex, last + 1) << "the index goes past the table";
    EXPECT_EQ(tops[0]->_cubeAttribute.number, top.number) << "the lookup gives the top kind";
    EXPECT_EQ(ui().GetCurrentScore(), scoreBefore + top.number) << "and it scores its number";
}

TEST_F(EmptyBoardFixture, ACubeWaitingOnTheLineIsNeverTheTwin) {
    CubeItem& a = Place(1, {0.0f, 1.25f, 20.0f});
    CubeItem& b = Place(1, {0.0f, 1.25f, 22.7f});
    // An 8 beside the merge point, well within flying reach, but waiting on the line: its aim
    // marker shows.
    CubeItem& waiting = Place(2, {3.5f, 1.25f, 21.35f});
    waiting.gameObject().GetComponent<engine::RigidBody>()->SetKinematic(true);
    Frames(1);
    waiting.gameObject().Find("AimSprite")->SetActive(true);
    Touch(a, b);
    CubeItem* merged = nullptr;
    for (auto* c : Named("8"))
        if (c != &waiting) merged = c;
    ASSERT_NE(merged, nullptr) << "two 4s make an 8";
    engine::Ref<CubeItem> ref(*merged);
    const glm::vec3 aboveWaiting = waiting.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    float closest = 1e9f;
    for (int f = 0; f < 80 && ref; ++f) {
        Frames(1);
        if (ref)
            closest = std::min(closest, glm::distance(ref->transform().position(), aboveWaiting));
    }
    EXPECT_TRUE(ref) << "the merged cube does not land on the waiting one and merge with it";
    EXPECT_GT(closest, 0.8f) << "no flight onto the waiting cube";
    EXPECT_TRUE(Named("16").empty()) << "no chained merge";
}

TEST_F(EmptyBoardFixture, AMergeDoesNotRaiseTheHighestNumberOfTheStart) {
    CubeItem& a = Place(5, {-1.5f, 1.25f, 15.0f});
    CubeItem& b = Place(5, {1.5f, 1.25f, 15.0f});
    Frames(1);
    stage().UpdateHightScore();
    ASSERT_EQ(stage().number, 64) << "the board's highest number, as a start would find it";
    Touch(a, b);
    ASSERT_EQ(Named("128").size(), 1u) << "two 64s make a 128";
    Seconds(0.5);
    EXPECT_EQ(stage().number, 64) << "the highest number stays the start's until the next game";
}

}  // namespace
