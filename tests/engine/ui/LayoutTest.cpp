/*
 * Builds rows, columns and grids of plain rectangles and checks where the layouts put them,
 * measured from the layout's top-left corner. A test makes a layout with its children, sets the
 * spacing, padding or constraint, and then runs a world frame or calls Rebuild to have the
 * children placed. The last tests change children between frames to see which changes make the
 * layout place them again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/VerticalLayout.h"

using engine::GridLayout;
using engine::RectTransform;
using ui_test::UiScene;

namespace {

// A rectangle's left, top, width and height inside its layout's rectangle (y down from the top).
struct Cell {
    float left, top, width, height;
};

// Screen rectangles have y pointing up, so the top is the distance between the two upper edges: a
// layout ending at y 400 and a child ending at 380 give 20. A child sticking out above the layout
// gets a negative top.
Cell CellOf(const RectTransform& child, const RectTransform& layout) {
    const engine::Rect r = child.screenRect();
    const engine::Rect l = layout.screenRect();
    return {r.min.x - l.min.x, l.max().y - r.max().y, r.width(), r.height()};
}

void ExpectCell(const Cell& got, const Cell& want, const std::string& what) {
    EXPECT_NEAR(got.left, want.left, 1e-3) << what << " left";
    EXPECT_NEAR(got.top, want.top, 1e-3) << what << " top";
    EXPECT_NEAR(got.width, want.width, 1e-3) << what << " width";
    EXPECT_NEAR(got.height, want.height, 1e-3) << what << " height";
}

class LayoutTest : public ::testing::Test {
protected:
    // A layout object of that size at the canvas centre with n children of childSize.
    template <class L>
    L& Make(glm::vec2 size, int n, glm::vec2 childSize = {50, 50}) {
        // Sets layoutRect and fills the children list, so it has to run before At is used.
        RectTransform& rt = scene.Rect("Layout", scene.root(), {0, 0}, size);
        layoutRect = &rt;
        L& layout = rt.gameObject().AddComponent<L>();
        for (int i = 0; i < n; ++i) {
            // Each item starts at its own offset, such as (14, 6) for the third, so that a layout
            // that moves nothing does not pass by chance.
            children.push_back(&scene.Rect("Item" + std::to_string(i), rt.transform(),
                                           {float(7 * i), float(3 * i)}, childSize));
        }
        return layout;
    }
    // The index is the order of creation, not the sibling order, and keeps meaning the same item
    // after siblings are moved.
    Cell At(int i) const { return CellOf(*children[static_cast<std::size_t>(i)], *layoutRect); }

    UiScene scene;
    RectTransform* layoutRect = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, HorizontalListOfThreeItemsInASixHundredWideView) {
    auto& layout = Make<engine::HorizontalLayout>({600, 300}, 3, {200, 100});
    layout.spacing = 20;
    scene.world.Frame(1.0f / 60.0f);

    // Each step is 200 of width plus 20 of spacing. The row is 640 wide, 40 more than the view,
    // yet still starts at the left edge.
    const float left[] = {0, 220, 440};
    // Where the content must sit (its left edge from the view's) to centre each item in 600.
    const float centred[] = {200, -20, -240};
    for (int i = 0; i < 3; ++i) {
        ExpectCell(At(i), {left[i], 0, 200, 100}, "item " + std::to_string(i));
        // Item 1 has its centre at 220 + 100 = 320, so the content has to shift by 300 - 320 =
        // -20.
        const float centre = At(i).left + At(i).width / 2;
        EXPECT_NEAR(300 - centre, centred[i], 1e-3) << "content offset centring item " << i;
    }
}

TEST_F(LayoutTest, VerticalLayoutAlignsTheBlockAndCanFillTheWidth) {
    auto& layout = Make<engine::VerticalLayout>({300, 400}, 2, {100, 60});
    layout.spacing = 10;
    // The order is left, right, top, bottom: 300 - 5 - 15 leaves the width of 280, and 400 - 20 -
    // 0 leaves the height of 380.
    layout.padding = {5, 15, 20, 0};
    layout.childAlignment = engine::TextAnchor::LowerCenter;
    // Widens the items from 100 to the inner 280; their height of 60 is left alone.
    layout.controlChildWidth = true;
    layout.Rebuild();
    // Inner: 280 wide from x=5, 380 high from y=20; block of 130 sits at the bottom.
    ExpectCell(At(0), {5, 20 + 380 - 130, 280, 60}, "first item");
    // The top is 340, so this item ends at 400, the layout's bottom edge, as the bottom padding is
    // 0.
    ExpectCell(At(1), {5, 20 + 380 - 60, 280, 60}, "second item");
}

// Sizes the cells so that a fixed number of columns fills the rectangle inside the padding, the
// way a game's board grid extends the engine's grid.
class FillingGrid : public GridLayout {
public:
    int columns = 4;
    // The cell size depends on the rectangle and the number of children, so it is worked out anew
    // on each call, after the base class has done its own part.
    void CalculateLayoutInputHorizontal() override {
        GridLayout::CalculateLayoutInputHorizontal();
        const int n = static_cast<int>(transform().childCount());
        // Zero or negative columns count as one, which keeps the divisions by cols valid.
        const int cols = std::max(columns, 1);
        // Rounds up so that a part-filled last row counts: 16 children in 4 columns give 19 / 4 =
        // 4 rows, and 5 children give 8 / 4 = 2.
        const int rows = (n + cols - 1) / cols;
        const glm::vec2 own = OwnSize();
        // What is left after the gaps and the padding is shared out evenly; n cells in a line have
        // n - 1 gaps.
        cellSize = {(own.x - (cols - 1) * spacing.x - padding.horizontal()) / cols,
                    (own.y - (rows - 1) * spacing.y - padding.vertical()) / rows};
        // Makes the base grid place children in the same number of columns that the cell size was
        // worked out for.
        constraint = Constraint::FixedColumnCount;
        constraintCount = cols;
    }
};

TEST_F(LayoutTest, SubclassSizedGridOfFourByFourFillsTheInnerRectangle) {
    auto& grid = Make<FillingGrid>({500, 420}, 16);
    grid.spacing = {10, 6};
    grid.padding = {20, 30, 12, 18};
    scene.world.Frame(1.0f / 60.0f);

    // Works out to cells of 105 by 93, with 50 and 30 being the padding of both sides together.
    // Item 5 then starts at 135 from the left and 111 from the top.
    const float cw = (500 - 3 * 10 - 50) / 4.0f, ch = (420 - 3 * 6 - 30) / 4.0f;
    EXPECT_EQ(grid.gridSize(), glm::ivec2(4, 4)) << "four columns of four rows";
    ExpectCell(At(0), {20, 12, cw, ch}, "first cell at the padding's corner");
    ExpectCell(At(5), {20 + cw + 10, 12 + ch + 6, cw, ch}, "row 1, column 1");
    const Cell last = At(15);
    EXPECT_NEAR(last.left + last.width, 500 - 30, 1e-3) << "last cell ends at the right padding";
    EXPECT_NEAR(last.top + last.height, 420 - 18, 1e-3) << "and at the bottom padding";
}

struct GridCase {
    const char* name;
    GridLayout::Constraint constraint;
    int count;
    int children;
    glm::ivec2 grid;
    // The probe is chosen past the first row, so a wrong column count puts it in a different cell.
    int probe;             // a child to check
    glm::ivec2 probeCell;  // its column and row
};

class GridConstraintTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridConstraintTest, ChildrenFillCellsRowByRow) {
    const GridCase& c = GetParam();
    auto& grid = Make<GridLayout>({1000, 1000}, c.children);
    grid.cellSize = {40, 30};
    grid.spacing = {2, 4};
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    grid.Rebuild();
    EXPECT_EQ(grid.gridSize(), c.grid) << c.name << ": columns and rows";
    // A column step is 40 + 2 and a row step 30 + 4, with no padding set, so column 1, row 1
    // starts at (42, 34).
    ExpectCell(At(c.probe), {42.0f * c.probeCell.x, 34.0f * c.probeCell.y, 40, 30},
               std::string(c.name) + " probe");
}

// Counts round up: 7 children in 3 columns need 3 rows, and 16 in 3 rows need 6 columns. In the
// flexible case 23 cells take 23 * 42 - 2 = 964 of the 1000 width and a 24th would need 1006, so
// 30 children make 2 rows.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridConstraintTest,
    ::testing::Values(
        GridCase{
            "three columns", GridLayout::Constraint::FixedColumnCount, 3, 7, {3, 3}, 4, {1, 1}},
        GridCase{"zero columns count as one",
                 GridLayout::Constraint::FixedColumnCount,
                 0,
                 5,
                 {1, 5},
                 4,
                 {0, 4}},
        GridCase{"three rows of sixteen",
                 GridLayout::Constraint::FixedRowCount,
                 3,
                 16,
                 {6, 3},
                 7,
                 {1, 1}},
        GridCase{"flexible fits the width",
                 GridLayout::Constraint::Flexible,
                 0,
                 30,
                 {23, 2},
                 24,
                 {1, 1}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "three
        // columns" becomes "three_columns".
        std::string n = info.param.name;
        for (char& ch : n)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(LayoutTest, RebuildsOnlyWhenAnInputChanges) {
    auto& layout = Make<engine::HorizontalLayout>({600, 100}, 2, {100, 100});
    scene.world.Frame(1.0f / 60.0f);
    // Position is what the layout writes, not what it reads, so moving a child causes no rebuild.
    // Up is positive here, hence the top of -33 below.
    children[1]->SetAnchoredPosition(children[1]->anchoredPosition() + glm::vec2(0, 33));
    scene.world.Frame(1.0f / 60.0f);
    EXPECT_NEAR(At(1).top, -33, 1e-3) << "a child moved by code keeps its place between rebuilds";
    // A plain field write that calls nothing on the layout, so the next frame has to notice the
    // new size by itself. The rebuild also undoes the earlier shift, bringing the top back to 0.
    children[0]->sizeDelta.x = 150;
    scene.world.Frame(1.0f / 60.0f);
    ExpectCell(At(1), {150, 0, 100, 100}, "a size change lays the row out again");
    children[0]->gameObject().SetActive(false);
    scene.world.Frame(1.0f / 60.0f);
    ExpectCell(At(1), {0, 0, 100, 100}, "an inactive child leaves the row");
    (void)layout;
}

// Equal children look alike to a rebuild check that only sums sizes: a new sibling order, or one
// child taking another's place, must still lay the row out again.
TEST_F(LayoutTest, NewSiblingOrderOrSwappedChildLaysTheRowOutAgain) {
    Make<engine::HorizontalLayout>({600, 100}, 3, {100, 100});
    scene.world.Frame(1.0f / 60.0f);
    // The row now runs item 1, item 2, item 0, at 0, 100 and 200.
    children[0]->transform().SetAsLastSibling();
    scene.world.Frame(1.0f / 60.0f);
    ExpectCell(At(1), {0, 0, 100, 100}, "the second item moved to the front");
    ExpectCell(At(0), {200, 0, 100, 100}, "the first item, now last, moved to the end");

    RectTransform& newcomer = scene.Rect("Newcomer", scene.root(), {0, 0}, {100, 100});
    // Item 2 leaves the middle place and a rectangle of equal size takes it, so the number of
    // children and the sum of their widths stay the same; only the child itself differs.
    children[2]->transform().SetParent(&scene.root());
    newcomer.transform().SetParent(&layoutRect->transform());
    newcomer.transform().SetSiblingIndex(1);
    scene.world.Frame(1.0f / 60.0f);
    ExpectCell(CellOf(newcomer, *layoutRect), {100, 0, 100, 100},
               "a child that took a leaver's place is placed");
}

}  // namespace
