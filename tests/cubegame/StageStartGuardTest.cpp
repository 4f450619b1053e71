// Starting the stage is done once per board: once cubes are registered, a further start leaves
// the board, the score, the colours and the saved game as they are.
#include "PlozarFixture.h"
#include "cubegame/InitItems.h"
#include "cubegame/Memento.h"
#include "engine/render/Camera.h"

using cubegame_test::PlozarFixture;

namespace {

TEST_F(PlozarFixture, AStartWithCubesRegisteredDoesNothing) {
    Build();
    Seconds(1.5);  // the arrangement is in, the shooting cube waits
    ASSERT_FALSE(stage().GetCubeList().empty()) << "the board's cubes are registered";
    const std::size_t cubes = LiveCubes().size();
    const auto* arrangement = world.FindObjectOfType<cubegame::InitItems>();
    ASSERT_NE(arrangement, nullptr);
    const glm::vec4 background = world.FindObjectOfType<engine::Camera>()->backgroundColor;
    const int score = ui().GetCurrentScore();
    const std::string saved = prefs->GetString(cubegame::Memento::kPreferenceKey);

    stage().StarGame();
    Frames(2);

    EXPECT_EQ(LiveCubes().size(), cubes) << "no cube is removed or added";
    EXPECT_EQ(world.FindObjectOfType<cubegame::InitItems>(), arrangement)
        << "no new arrangement is dealt";
    EXPECT_FALSE(arrangement->IsDestroyed()) << "the arrangement stays";
    EXPECT_EQ(world.FindObjectOfType<engine::Camera>()->backgroundColor, background)
        << "the colours stay";
    EXPECT_EQ(ui().GetCurrentScore(), score) << "the score stays";
    EXPECT_EQ(prefs->GetString(cubegame::Memento::kPreferenceKey), saved)
        << "the saved game is not touched";
    EXPECT_NE(ShootingCube(), nullptr) << "the shooting cube still waits";
}

}  // namespace
