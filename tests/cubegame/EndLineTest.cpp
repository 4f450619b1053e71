/*
 * Plays cubes against the end line in the built scene and reads the outcome from the end panel,
 * the live cubes and the saved text. The game is lost in two ways here: a cube moved by the
 * physics reaches the line, or End finds one standing behind it. The continue tests call
 * DestroyTriggerCube on a hand-placed board and check which cubes survive.
 */
#include "PlozarFixture.h"
#include "cubegame/EndLine.h"
#include "cubegame/Memento.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"

using cubegame::CubeItem;
using cubegame::CubeType;
using cubegame::EndLine;
using cubegame_test::PlozarFixture;

namespace {

class EndLineFixture : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        // The entrance has to finish first, since its end supplies the cube that ShootingCube()
        // finds.
        Seconds(1.5);
    }
    bool EndPanelOpen() { return world.FindByPath("Canvas/EndPanel")->activeSelf(); }
};

}  // namespace

TEST_F(EndLineFixture, ASettledCubeCrossingTheLineOpensTheEndPanel) {
    CubeItem& cube = Place(0, {0.0f, 1.25f, 9.0f});
    Frames(2);
    ASSERT_FALSE(EndPanelOpen()) << "the panel is closed while the cube rests in front of the line";
    // Rolling back at the capped speed, as a cube pushed by others would.
    for (int i = 0; i < 360 && !EndPanelOpen(); ++i) {
        // Set anew each frame so that nothing slows the cube on its way from z 9. The loop's cap
        // turns a panel that never opens into a failed check, not a hang.
        cube.rigidbody()->SetVelocity({0, 0, -3.0f});
        Frames(1);
    }
    EXPECT_TRUE(EndPanelOpen()) << "a bounced-back cube reaching the line loses the game";
}

TEST_F(EndLineFixture, TheShotCrossesFreelyAndTurnsOrdinary) {
    CubeItem* shooter = ShootingCube();
    ASSERT_NE(shooter, nullptr) << "a shooting cube waits";
    auto& input = world.Service<engine::Input>();
    input.QueuePointerDown({270, 300});
    Frames(1);
    input.QueuePointerUp({270, 300});
    // Taken before the frame that handles the release, so a shot destroyed in flight shows as an
    // empty reference.
    engine::Ref<CubeItem> shot(*shooter);
    Seconds(0.5);
    EXPECT_FALSE(EndPanelOpen()) << "a cube in its first flight crosses freely";
    ASSERT_TRUE(shot) << "the shot cube still exists after the line";
    EXPECT_EQ(shot->cubeType(), CubeType::NONE) << "leaving the volume ends SHOOT";
}

TEST_F(EndLineFixture, ContinueKeepsOnlyTheHighestAndItsHalf) {
    ClearBoard();
    // Numbers 2, 8, 32, 64 and 128 on the board; h = 64.
    const int indices[] = {0, 2, 4, 5, 6};
    for (int i = 0; i < 5; ++i)
        Place(indices[i], {-5.0f + 2.6f * i, 1.25f, 25.0f});
    Frames(1);
    // Set by hand below the 128 on the board: the clean-up goes by this number, not by the largest
    // cube, so the 128 goes too and only 64 and 64 / 2 = 32 stay.
    stage().number = 64;
    EndLine::instance->DestroyTriggerCube();
    EXPECT_NE(ShootingCube(), nullptr) << "a new shooting cube";
    Frames(1);
    std::vector<int> kept;
    for (auto* c : LiveCubes())
        if (c->cubeType() != CubeType::SHOOT) kept.push_back(c->_cubeAttribute.number);
    EXPECT_EQ(kept, (std::vector<int>{32, 64})) << "only 64s and 32s stay";
}

// The end panel saves right after the clean-up, in the same frame: the removed cubes must not
// come back at the next start.
TEST_F(EndLineFixture, SaveRightAfterAContinueWritesOnlyTheSurvivors) {
    ClearBoard();
    const int indices[] = {0, 2, 4, 5, 6};  // 2, 8, 32, 64, 128
    for (int i = 0; i < 5; ++i)
        Place(indices[i], {-5.0f + 2.6f * i, 1.25f, 25.0f});
    Frames(1);
    stage().number = 64;
    EndLine::instance->DestroyTriggerCube();
    // No frame runs between the clean-up and the save. The new shooting cube must not be written
    // either.
    stage().SaveGame();
    cubegame::Memento memento(*prefs);
    ASSERT_TRUE(memento.GetStageInfo()) << "the continue's save was written";
    memento.ReloadStageInfo();
    std::vector<std::string> saved;
    for (const auto& record : memento.GetCubesInfo()) {
        ASSERT_TRUE(record) << "every saved record is a cube object";
        // Records hold the table index as text, not the number: 32 is index 4 and 64 is index 5.
        saved.push_back((*record)["cubeIndex"].get<std::string>());
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"4", "5"})) << "the 32 and the 64, nothing removed";
}

TEST_F(EndLineFixture, DepthScanOpensOnceUntilReset) {
    CubeItem& cube = Place(0, {0.0f, 1.25f, -5.0f});
    Frames(1);
    ASSERT_LT(cube.transform().localPosition().z, -4.5f) << "the cube stands behind the end line";
    EndLine::instance->End();
    EXPECT_TRUE(EndPanelOpen()) << "the depth scan opens the end panel";
    world.FindByPath("Canvas/EndPanel")->SetActive(false);
    // The cube still stands behind the line, so only the spent scan keeps the panel shut.
    EndLine::instance->End();
    EXPECT_FALSE(EndPanelOpen()) << "nothing until SetInit";
    EndLine::instance->SetInit();
    EndLine::instance->End();
    EXPECT_TRUE(EndPanelOpen()) << "after SetInit the depth scan opens it again";
}
