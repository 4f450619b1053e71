#include "PlozarFixture.h"
#include "engine/ui/Text.h"

using cubegame_test::PlozarFixture;

TEST_F(PlozarFixture, OverlappingScoreTweensEndAtTheLaterEnd) {
    Build();
    Frames(1);
    ui().UpdateScoreText(8);
    Seconds(0.2);
    const int reached = ui().GetCurrentScore();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 8);
    ui().UpdateScoreText(16);
    Seconds(1.0);
    EXPECT_EQ(ui().GetCurrentScore(), reached + 16) << "the later call's end value, below 24";
}

TEST_F(PlozarFixture, BestScoreFollowsTheCurrentScoreAndIsKept) {
    Build();
    Frames(1);
    auto* best = world.FindByPath("Canvas/BestScore")->GetComponent<engine::Text>();
    EXPECT_NE(best->text.find(" : 0"), std::string::npos) << "a fresh install shows 0 as best";
    ui().UpdateScoreText(40);
    Seconds(0.6);
    EXPECT_EQ(prefs->GetInt("Score"), 40);
    EXPECT_NE(best->text.find(" : 40"), std::string::npos) << best->text;
    prefs->SetInt("Score", 100);
    Frames(1);
    EXPECT_NE(best->text.find(" : 100"), std::string::npos) << "a higher stored best shows";
    EXPECT_EQ(prefs->GetInt("Score"), 100);
}

TEST_F(PlozarFixture, LookupPastTheTableGivesTheLastEntry) {
    Build();
    const auto& table = ui().cubeAttributes;
    ASSERT_GE(table.size(), 16u);
    EXPECT_EQ(ui().GetAttribute(1000).name, table.back().name);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].number, table[i - 1].number * 2) << "numbers double";
        EXPECT_NE(table[i].name, table[i - 1].name) << "kinds are told apart by name";
        EXPECT_NE(table[i].color, table[i - 1].color);
    }
}
