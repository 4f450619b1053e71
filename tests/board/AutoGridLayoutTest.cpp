// The grid that sizes its cells to fill its rectangle: a fixed count of columns or rows, the other
// from the number of children (shown or not), spacing and margins taken off first.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ClassicFixture.h"
#include "board/AutoGridLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// One layout to try: isColumn chooses whether column or row is the fixed count, and the last two
// fields hold the counts that should result.
struct GridCase {
    const char* name;
    bool isColumn;
    int column;
    int row;
    int children;
    int columns;  // expected
    int rows;
};
// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoGridLayoutTest : public ::testing::TestWithParam<GridCase> {};

// Recomputes the cell size from the expected counts and compares it with the grid's. For
// FourColumns the width is (420 - 30 - 20) / 4 = 92.5 and the height is (800 - 18 - 24) / 4 =
// 189.5.
TEST_P(AutoGridLayoutTest, CellsFillTheRectangleInsideSpacingAndMargins) {
    const GridCase& c = GetParam();
    engine::World world;
    engine::Input::Install(world).SetScreenSize({540, 960});
    auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    engine::SceneObject& obj = world.CreateObject("Grid", &canvas.transform());
    obj.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {420, 800});
    auto& grid = obj.AddComponent<board::AutoGridLayout>(c.isColumn, c.column, c.row);
    grid.spacing = {10, 6};
    // Four different margins, so that a mixed-up pair shows: the horizontal ones add up to 20 and
    // the vertical ones to 24, the amounts taken off below.
    grid.padding = {5, 15, 20, 4};
    std::vector<engine::SceneObject*> children;
    for (int i = 0; i < c.children; ++i) {
        children.push_back(&world.CreateObject("Item" + std::to_string(i), &obj.transform()));
        children.back()->AddComponent<engine::RectTransform>();
    }
    // Seven children in two columns need four rows, but six would need only three, so leaving out
    // the hidden child would change the height.
    if (c.children > 1) children[1]->SetActive(false);  // a hidden child still counts
    world.Frame(1.0f / 60.0f);
    // There is one gap fewer than there are columns, so a single column loses no width to spacing
    // and gets 420 - 20 = 400.
    const float width = (420.0f - 10.0f * static_cast<float>(c.columns - 1) - 20.0f) /
                        static_cast<float>(c.columns);
    const float height =
        (800.0f - 6.0f * static_cast<float>(c.rows - 1) - 24.0f) / static_cast<float>(c.rows);
    EXPECT_NEAR(grid.cellSize.x, width, 1e-3) << c.columns << " columns";
    EXPECT_NEAR(grid.cellSize.y, height, 1e-3) << c.rows << " rows";
    // The grid's own number is not enough; the first child must really have been resized. It is
    // never the hidden one, which is the second.
    const auto* first = children[0]->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(first->size().x, width, 1e-3) << "the children get that size";
    EXPECT_NEAR(first->size().y, height, 1e-3) << "in both directions";
}

// A fixed count of zero or less is taken as one, and the other count is rounded up: 16 children in
// three rows give six columns. The count that is not fixed is ignored, which is why some cases
// pass a misleading 9 for it.
INSTANTIATE_TEST_SUITE_P(Counts, AutoGridLayoutTest,
                         ::testing::Values(GridCase{"FourColumns", true, 4, 1, 16, 4, 4},
                                           GridCase{"NoColumnsIsOne", true, 0, 9, 16, 1, 16},
                                           GridCase{"ThreeRowsOfSix", false, 9, 3, 16, 6, 3},
                                           GridCase{"NegativeRowsIsOne", false, 1, -2, 5, 5, 1},
                                           GridCase{"SevenInTwoColumns", true, 2, 1, 7, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no children the row count is zero. The width must still follow the four columns, 400 / 4 =
// 100, while the height keeps the 44 set beforehand.
TEST(AutoGridLayoutEmpty, NoChildrenLeavesTheCellSizeAsItWas) {
    engine::World world;
    engine::Input::Install(world);
    auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    engine::SceneObject& obj = world.CreateObject("Grid", &canvas.transform());
    obj.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& grid = obj.AddComponent<board::AutoGridLayout>(true, 4, 1);
    grid.cellSize = {33, 44};
    world.Frame(1.0f / 60.0f);
    EXPECT_NEAR(grid.cellSize.x, 100.0f, 1e-3) << "four columns still divide the width";
    EXPECT_FLOAT_EQ(grid.cellSize.y, 44.0f) << "no rows: no division by zero";
}

// The scene's board: sixteen cells, row 0 at the top, column 0 at the left, filling the frame.
using board_test::ClassicFixture;

// Measures the tiles on the screen, where y grows upwards, so a lower row has smaller y values.
// Each cell is compared with its left and upper neighbours, which is enough to prove the order of
// the whole board.
TEST_F(ClassicFixture, TheBoardsCellsTileTheFrameInReadingOrder) {
    Build();
    const engine::Rect frame =
        Object("Canvas/Board").GetComponent<engine::RectTransform>()->screenRect();
    float area = 0.0f;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const engine::Rect cell =
                TileAt(r, c).gameObject().GetComponent<engine::RectTransform>()->screenRect();
            area += cell.width() * cell.height();
            EXPECT_NEAR(cell.width(), cell.height(), 0.01f) << "square cells";
            if (c > 0) {
                const engine::Rect left = TileAt(r, c - 1)
                                              .gameObject()
                                              .GetComponent<engine::RectTransform>()
                                              ->screenRect();
                // The comparison is strict, so neighbouring cells must have a gap between them and
                // may not even touch.
                EXPECT_GT(cell.min.x, left.max().x) << "column " << c << " right of " << c - 1;
            }
            if (r > 0) {
                const engine::Rect above = TileAt(r - 1, c)
                                               .gameObject()
                                               .GetComponent<engine::RectTransform>()
                                               ->screenRect();
                EXPECT_LT(cell.max().y, above.min.y) << "row " << r << " below " << r - 1;
            }
        }
    }
    const engine::Rect first =
        TileAt(0, 0).gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect last =
        TileAt(3, 3).gameObject().GetComponent<engine::RectTransform>()->screenRect();
    // The first and the last tile are opposite corners of the board, so two tiles are enough to
    // compare all four margins.
    EXPECT_NEAR(first.min.x - frame.min.x, frame.max().x - last.max().x, 0.01f) << "even margins";
    EXPECT_NEAR(frame.max().y - first.max().y, last.min.y - frame.min.y, 0.01f)
        << "even margins above and below";
    const engine::Rect second =
        TileAt(0, 1).gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const float gap = second.min.x - first.max().x;
    EXPECT_NEAR(first.min.x - frame.min.x, gap, 0.01f) << "the margin is the gap between cells";
    // Four cells and five gaps make up the frame's width, so a cell's side is (width - 5 * gap) /
    // 4. The summed area must equal sixteen such squares, within one square pixel to allow for
    // rounding.
    EXPECT_NEAR(area, 16.0f * std::pow((frame.width() - 5.0f * gap) / 4.0f, 2.0f), 1.0f)
        << "so sixteen cells and five gaps a side fill the frame";
}

}  // namespace
