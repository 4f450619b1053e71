// The score and the best score: "HighScore" is created at 0, raised at the merge that passes it,
// left alone by an equal score and kept across runs.
#include <unistd.h>
#include <filesystem>

#include "ClassicFixture.h"

using board::MoveDirection;
using board_test::ClassicFixture;

namespace {

constexpr const char* kScore = "Canvas/ScoreBox/Value";
constexpr const char* kBest = "Canvas/BestBox/Value";

TEST_F(ClassicFixture, AFirstLaunchStoresAndShowsABestOfZero) {
    // The check comes before Build, because building the scene is what creates the key.
    ASSERT_FALSE(prefs->HasKey("HighScore")) << "a first launch has no best yet";
    Build();
    EXPECT_TRUE(prefs->HasKey("HighScore")) << "the key exists from the start";
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs->GetInt("HighScore", -1), 0) << "and holds 0";
    EXPECT_EQ(TextAt(kBest), "0") << "the best text shows the stored best";
    EXPECT_EQ(TextAt(kScore), "0") << "the score text starts at 0";
}

TEST_F(ClassicFixture, TheBestRisesAtTheMergeThatPassesItAndNotBefore) {
    // Stored before Build, since the best is read from the preferences when the scene is created.
    prefs->SetInt("HighScore", 20);
    Build();
    EXPECT_EQ(TextAt(kBest), "20") << "the stored best is shown at creation";
    struct Step {
        board_test::Board board;
        int score;  // after the move
        int best;
    };
    // The steps share one game, so the score adds up while the board is replaced: 4+4 gives 8; 8
    // and 4 from two rows give 8+12 = 20; 16 gives 36; 4 gives 40. The best stays at 20 until 36
    // passes it.
    const Step steps[] = {
        {{4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8, 20},   // below
        {{4, 4, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 20, 20},  // equal: left alone
        {{8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 36, 36},  // past it
        {{2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 40, 40},  // and on
    };
    for (const Step& s : steps) {
        // Replaces the cells but not the score, so a number placed by the previous move cannot add
        // a merge of its own.
        Set(s.board);
        gm().Move(MoveDirection::Left);
        EXPECT_EQ(score(), s.score) << "each merge adds the number it made";
        EXPECT_EQ(TextAt(kScore), std::to_string(s.score)) << "the score text follows the score";
        EXPECT_EQ(prefs->GetInt("HighScore"), s.best)
            << "the stored best after reaching " << s.score;
        EXPECT_EQ(TextAt(kBest), std::to_string(s.best))
            << "the best shown after reaching " << s.score;
    }
    gm().StartNewGame();
    EXPECT_EQ(TextAt(kScore), "0") << "a new game starts from 0";
    EXPECT_EQ(TextAt(kBest), "40") << "and keeps the best";
    EXPECT_EQ(prefs->GetInt("HighScore"), 40) << "a new game's 0 does not lower the best";
}

TEST_F(ClassicFixture, AnEqualScoreDoesNotRewriteTheBestText) {
    prefs->SetInt("HighScore", 8);
    Build();
    // Only a write would replace this; the store's value is the same either way.
    auto* best = Object(kBest).GetComponent<engine::Text>();
    // A word that no score can produce, so a write of the best text shows up.
    best->text = "eight";
    Set({4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    gm().Move(MoveDirection::Left);
    EXPECT_EQ(score(), 8) << "the merge scored";
    EXPECT_EQ(best->text, "eight") << "a score equal to the best writes no best text";
    // 2+2 adds 4 to the 8 already scored, and 12 is past the stored 8.
    Set({2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    gm().Move(MoveDirection::Left);
    EXPECT_EQ(best->text, "12") << "a score past the best writes it";
}

TEST(ClassicScoreAcrossRuns, TheBestScoreIsKeptInTheStore) {
    engine::Log::SetEcho(false);
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("plozar-board-best-" + std::to_string(::getpid()));
    // Leftovers in the folder would give run 0 a best to start from.
    std::filesystem::remove_all(folder);
    for (int run = 0; run < 2; ++run) {
        // The world dies at the end of each pass, so the folder is what carries the best into run
        // 1.
        engine::World world;
        engine::Input::Install(world);
        world.EmplaceService<engine::Preferences>(folder);
        engine::Audio::Install(world, std::make_unique<engine::NullAudioBackend>());
        world.RegisterScene(app::kClassicScene, app::BuildClassicScene);
        ASSERT_TRUE(world.LoadSceneNow(app::kClassicScene))
            << "the classic scene loads, run " << run;
        world.Frame(1.0f / 60.0f);
        auto* best = world.FindByPath(kBest)->GetComponent<engine::Text>();
        if (run == 0) {
            EXPECT_EQ(best->text, "0") << "an empty data folder has no best";
            // Puts 64 in the first two cells of row 0 and clears the other cells, so the opening
            // numbers cannot add to the 128.
            world.ForEachObjectOfType<board::Tile>([](board::Tile& t) {
                t.Number(t.IndexForRow == 0 && t.IndexForColumn < 2 ? 64 : 0);
            });
            board::GameManager::Instance->Move(MoveDirection::Left);
            EXPECT_EQ(best->text, "128") << "two 64s merging pass the best of 0";
        } else {
            EXPECT_EQ(best->text, "128") << "the next run shows the best of the last";
            EXPECT_EQ(world.FindByPath(kScore)->GetComponent<engine::Text>()->text, "0")
                << "the score itself starts again";
        }
    }
    std::filesystem::remove_all(folder);
    engine::Log::SetEcho(true);
}

}  // namespace
