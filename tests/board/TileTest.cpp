// Cells and their styles in the real scene: hiding keeps the look, the first style of a number
// wins, a number without a style logs and keeps the look; the table editor's clean-up.
#include "ClassicFixture.h"
#include "board/TileStyleHolder.h"
#include "engine/ui/Image.h"

using board_test::ClassicFixture;

namespace {

// Holds copies, so a look taken before a change can still be compared after it.
struct Look {
    std::string text;
    glm::vec4 textColor;
    glm::vec4 faceColor;
    bool textShown;
    bool faceShown;
};

class TileTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        Build();
        tile = &TileAt(2, 1);
    }
    Look LookOf(board::Tile& t) {
        // The face sits on the child object and the number on a text below the cell, so both are
        // looked up from the cell.
        auto* face = t.gameObject().Find("NumberedCell")->GetComponent<engine::Image>();
        auto* text = t.gameObject().GetComponentInChildren<engine::Text>(true);
        return {text->text, text->color, face->color, text->enabled(), face->enabled()};
    }
    board::TileStyleHolder& styles() { return *gm().TileStyleHolder; }
    const board::TileStyle& StyleOf(int number) {
        // The number must have a style: GetIndexOfNumber gives -1 for one without, and the cast
        // would turn that into a huge index. The reference points into the table and does not
        // survive an entry being added.
        return styles().TileStyles[static_cast<std::size_t>(styles().GetIndexOfNumber(number))];
    }
    void ExpectStyle(const Look& look, int number, const std::string& why) {
        const board::TileStyle& s = StyleOf(number);
        EXPECT_EQ(look.text, std::to_string(number)) << why << ": the number written";
        // The table holds colours in bytes and the widgets hold floats, so the style is converted
        // in the same way before comparing.
        EXPECT_EQ(look.textColor, s.TextColor.ToColor()) << why << ": the style's text colour";
        EXPECT_EQ(look.faceColor, s.TileColor.ToColor()) << why << ": the style's face colour";
        EXPECT_TRUE(look.textShown && look.faceShown)
            << why << ": a numbered cell shows face and text";
    }

    // Belongs to the scene that SetUp builds; the test does not own it.
    board::Tile* tile = nullptr;
};

TEST_F(TileTest, ZeroHidesTheCellAndKeepsItsLookUntilTheNextNumber) {
    tile->Number(4);
    ExpectStyle(LookOf(*tile), 4, "4 shows in its style");
    tile->Number(0);
    // One copy taken while hidden serves the checks of both what was switched off and what stayed.
    const Look hidden = LookOf(*tile);
    EXPECT_FALSE(hidden.textShown) << "the number is hidden";
    EXPECT_FALSE(hidden.faceShown) << "and so is the face";
    EXPECT_TRUE(tile->gameObject().Find("NumberedCell")->activeSelf())
        << "hiding switches the widgets off, not the cell's objects";
    EXPECT_EQ(hidden.text, "4") << "the last text stays";
    EXPECT_EQ(hidden.faceColor, StyleOf(4).TileColor.ToColor()) << "the last colour stays";
    tile->Number(8);
    ExpectStyle(LookOf(*tile), 8, "8 afterwards shows in the style of 8");
}

TEST_F(TileTest, EveryNumberPlayCanMakeHasItsOwnReadableStyle) {
    // Doubles from 2 to 131072, which is 2 to the 17th and the largest number a 4 by 4 board can
    // reach when new numbers are 2 or 4.
    for (int n = 2; n <= 131072; n *= 2) {
        // Stops the test here, since StyleOf below would index the table with -1.
        ASSERT_GE(styles().GetIndexOfNumber(n), 0) << n << " has a style";
        const board::TileStyle& s = StyleOf(n);
        EXPECT_EQ(s.TileColor.a, 255) << n << ": an opaque face";
        // The difference between the two channel sums, whichever is brighter: white on black would
        // give 765, two equal greys 0.
        const int contrast = std::abs(s.TileColor.r + s.TileColor.g + s.TileColor.b -
                                      s.TextColor.r - s.TextColor.g - s.TextColor.b);
        EXPECT_GT(contrast, 200) << n << ": the number stands out from its face";
        // 2 is the smallest number, so it has no half to be compared with.
        if (n > 2) {
            EXPECT_NE(s.TileColor, StyleOf(n / 2).TileColor) << n << " looks new";
        }
    }
}

TEST_F(TileTest, TheFirstStyleOfANumberWins) {
    auto& table = styles().TileStyles;
    // A copy, not a reference, because the push_back below may move the table's entries.
    const board::TileStyle original = StyleOf(8);
    // The first colour is the face and the second the number.
    table.push_back({"8", 8, {1, 2, 3, 255}, {4, 5, 6, 255}});
    tile->Number(8);
    EXPECT_EQ(LookOf(*tile).faceColor, original.TileColor.ToColor()) << "a later entry is unused";
    table.insert(table.begin(), board::TileStyle{"8", 8, {10, 20, 30, 255}, {40, 50, 60, 255}});
    // Writing 8 over 8 must apply the style again, as the table has changed while the number has
    // not.
    tile->Number(8);
    EXPECT_EQ(LookOf(*tile).faceColor, (board::Color32{10, 20, 30, 255}).ToColor())
        << "an entry nearer the front wins";
    EXPECT_EQ(LookOf(*tile).textColor, (board::Color32{40, 50, 60, 255}).ToColor())
        << "the text colour comes from the same front entry";
}

TEST_F(TileTest, ANumberWithoutAStyleLogsTheLineAndKeepsTheLook) {
    tile->Number(16);
    // The first pass writes 3 over a visible cell, the second over a hidden one, which must be
    // shown again although it has no style to apply.
    for (int hiddenFirst = 0; hiddenFirst < 2; ++hiddenFirst) {
        if (hiddenFirst) tile->Number(0);
        // Opened anew in each pass and after the hiding, so the count covers only the line that
        // writing 3 causes.
        engine::Log::Capture log;
        tile->Number(3);
        EXPECT_EQ(tile->Number(), 3) << "the number is kept all the same";
        ASSERT_EQ(log.lines().size(), 1u) << "one line per number without a style";
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error) << "and it is an error";
        EXPECT_EQ(log.lines()[0].text,
                  "Invalid tile number 3. Cannot apply style as this tile is not contained in "
                  "tile list")
            << "the line as the game writes it";
        ExpectStyle(LookOf(*tile), 16, "the cell keeps the look of 16 and is shown");
    }
}

TEST(TileStyleHolderTest, EditingNamesEveryEntryAndWhitensOnlyAFullyClearFace) {
    // The three faces differ in what matters: clear black, black with alpha 1, and red with alpha
    // 0. Only the alpha decides, so the first and third turn white.
    board::TileStyleHolder holder({{"", 16, {0, 0, 0, 0}, {0, 0, 0, 255}},
                                   {"old", 32, {0, 0, 0, 1}, {9, 9, 9, 255}},
                                   {"x", 64, {200, 10, 10, 0}, {1, 1, 1, 1}}});
    holder.OnValidate();
    const auto& s = holder.TileStyles;
    EXPECT_EQ(s[0].Name, "16") << "an empty name becomes the number";
    EXPECT_EQ(s[1].Name, "32") << "an old name is replaced";
    EXPECT_EQ(s[2].Name, "64") << "every entry is named";
    EXPECT_EQ(s[0].TileColor, (board::Color32{255, 255, 255, 255})) << "clear becomes white";
    EXPECT_EQ(s[1].TileColor, (board::Color32{0, 0, 0, 1})) << "alpha 1 stays as entered";
    EXPECT_EQ(s[2].TileColor, (board::Color32{255, 255, 255, 255})) << "alpha 0 is what counts";
    EXPECT_EQ(s[2].TextColor, (board::Color32{1, 1, 1, 1})) << "number colours are left alone";
    EXPECT_EQ(holder.GetIndexOfNumber(32), 1) << "the index of the entry for 32";
    // -1 marks a missing entry, so callers have to check for it before they index the table.
    EXPECT_EQ(holder.GetIndexOfNumber(128), -1) << "a number without an entry";
}

}  // namespace
