// The snapping carousel on real widgets: a canvas without a reference resolution (a unit is a
// pixel), a view in its centre, the content anchored and pivoted at the view's left (horizontal)
// or top (vertical) edge, laid out by a real layout, children sized by their size delta.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cubegame/effects/CenterOnChild.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "support/FrameDriver.h"
#include "support/ParamNames.h"

using cubegame::CenterOnChild;
using cubegame::ScrollDir;
using testing_support::RunFrames;
using testing_support::RunSeconds;

namespace {

enum class Layout { None, Horizontal, Vertical, Grid };

struct ListSetup {
    ScrollDir dir = ScrollDir::Horizontal;
    Layout layout = Layout::Horizontal;
    std::vector<glm::vec2> children{{200, 100}, {200, 100}, {200, 100}};
    float spacing = 20.0f;  // along the list; the grid's spacing on both axes
    glm::vec2 cell{200, 100};
    glm::vec2 view{600, 200};
    bool scrollView = true;
};

// The screen's centre, where the view's centre stands.
constexpr glm::vec2 kCentre{270, 480};

class Carousel {
public:
    explicit Carousel(const ListSetup& s) {
        engine::Log::SetEcho(false);
        input.SetScreenSize({540, 960});
        auto& canvasObj = world.CreateObject("Canvas");
        canvasObj.AddComponent<engine::Canvas>();
        auto& viewObj = world.CreateObject("View", &canvasObj.transform());
        viewObj.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, s.view);
        viewObj.AddComponent<engine::Image>().color = {0, 0, 0, 0};
        if (s.scrollView) {
            scroll = &viewObj.AddComponent<engine::ScrollView>();
            scroll->horizontal = s.dir == ScrollDir::Horizontal;
            scroll->vertical = s.dir == ScrollDir::Vertical;
            scroll->movementType = engine::ScrollView::MovementType::Elastic;
        }
        auto& contentObj = world.CreateObject("Content", &viewObj.transform());
        content = &contentObj.AddComponent<engine::RectTransform>();
        const glm::vec2 edge =
            s.dir == ScrollDir::Horizontal ? glm::vec2(0.0f, 0.5f) : glm::vec2(0.5f, 1.0f);
        content->anchorMin = content->anchorMax = content->pivot = edge;
        content->sizeDelta = s.view;
        switch (s.layout) {
            case Layout::None:
                break;
            case Layout::Horizontal:
                contentObj.AddComponent<engine::HorizontalLayout>().spacing = s.spacing;
                break;
            case Layout::Vertical:
                contentObj.AddComponent<engine::VerticalLayout>().spacing = s.spacing;
                break;
            case Layout::Grid: {
                auto& grid = contentObj.AddComponent<engine::GridLayout>();
                grid.cellSize = s.cell;
                grid.spacing = glm::vec2(s.spacing);
                grid.constraint = s.dir == ScrollDir::Horizontal
                                      ? engine::GridLayout::Constraint::FixedRowCount
                                      : engine::GridLayout::Constraint::FixedColumnCount;
                grid.constraintCount = 1;
                break;
            }
        }
        if (scroll) scroll->content = content;
        for (std::size_t i = 0; i < s.children.size(); ++i) {
            auto& child = world.CreateObject("Item" + std::to_string(i), &contentObj.transform());
            child.AddComponent<engine::RectTransform>().sizeDelta = s.children[i];
            child.AddComponent<engine::Image>();
            items.push_back(&child);
        }
        log = std::make_unique<engine::Log::Capture>();
        carousel = &viewObj.AddComponent<CenterOnChild>(s.dir);
    }
    ~Carousel() { engine::Log::SetEcho(true); }

    float x() const { return content->transform().localPosition().x; }
    float scale(int i) const {
        return items[static_cast<std::size_t>(i)]->transform().localScale().x;
    }

    // Press at the view's centre, move by offset in steps a frame apart, and stay pressed.
    void PressAndMove(glm::vec2 offset, int steps = 4) {
        input.QueuePointerDown(kCentre);
        RunFrames(world, 1);
        pointer = kCentre;
        MoveBy(offset, steps);
    }
    void MoveBy(glm::vec2 offset, int steps = 4) {
        const glm::vec2 from = pointer;
        for (int i = 1; i <= steps; ++i) {
            pointer = from + offset * (static_cast<float>(i) / static_cast<float>(steps));
            input.QueuePointerMove(pointer);
            RunFrames(world, 1);
        }
    }
    void Release() {
        input.QueuePointerUp(pointer);
        RunFrames(world, 1);
    }

    engine::World world;
    engine::Input& input = engine::Input::Install(world);
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::SceneObject*> items;
    std::unique_ptr<engine::Log::Capture> log;  // what the carousel logged from its creation on
    CenterOnChild* carousel = nullptr;
    glm::vec2 pointer = kCentre;
};

// ---------------------------------------------------------------- positions at creation

struct PositionCase {
    std::string name;
    ListSetup setup;
    std::vector<float> positions;
    int startIndex;  // the child nearest the start position (100, 0, 0)
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class CenterOnChildPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CenterOnChildPositions, EachChildHasTheContentPositionThatCentresItAndTheNearestIsLarger) {
    const PositionCase& c = GetParam();
    Carousel list(c.setup);
    ASSERT_EQ(list.carousel->childrenPos().size(), c.positions.size())
        << "one position for each child";
    for (std::size_t i = 0; i < c.positions.size(); ++i)
        EXPECT_FLOAT_EQ(list.carousel->childrenPos()[i], c.positions[i]) << "child " << i;
    EXPECT_EQ(list.content->transform().localPosition(), glm::vec3(100, 0, 0))
        << "the content starts at (100, 0, 0)";
    EXPECT_EQ(list.scroll->movementType, engine::ScrollView::MovementType::Unrestricted)
        << "no elastic or clamped edges";
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), c.startIndex)
        << "the child nearest the start is the centred one";
    EXPECT_EQ(list.carousel->CurCenterChildItem(),
              list.items[static_cast<std::size_t>(c.startIndex)])
        << "the centred child's object";
    EXPECT_FLOAT_EQ(list.carousel->targetPos(), c.positions[static_cast<std::size_t>(c.startIndex)])
        << "the glide's target is the centred child's position";
    EXPECT_EQ(list.log->lines().size(), 0u) << "a sound setup logs nothing";

    RunSeconds(list.world, 0.25);
    for (int i = 0; i < static_cast<int>(list.items.size()); ++i)
        EXPECT_FLOAT_EQ(list.scale(i), i == c.startIndex ? 1.0f : 0.9f) << "child " << i;
}

ListSetup Vertical(Layout layout, std::vector<glm::vec2> children, float spacing,
                   glm::vec2 cell = {200, 100}) {
    ListSetup s;
    s.spacing = spacing;
    s.dir = ScrollDir::Vertical;
    s.layout = layout;
    s.children = std::move(children);
    s.cell = cell;
    s.view = {300, 400};
    return s;
}

ListSetup Horizontal(Layout layout, std::vector<glm::vec2> children, float spacing,
                     glm::vec2 cell = {200, 100}) {
    ListSetup s;
    s.layout = layout;
    s.children = std::move(children);
    s.spacing = spacing;
    s.cell = cell;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CenterOnChildPositions,
    ::testing::Values(
        // 600/2 - 200/2 = 200, then one width and one spacing further each.
        PositionCase{"ThreeItems200WideSpacing20In600", ListSetup{}, {200, -20, -240}, 0},
        // Half of each neighbour's own width: 250, 250 - (10 + 150 + 50), 40 - (10 + 100 + 150).
        PositionCase{"UnequalWidths",
                     Horizontal(Layout::Horizontal, {{100, 50}, {300, 50}, {200, 50}}, 10),
                     {250, 40, -220},
                     1},
        // The grid's cell width, not the children's: 300 - 75, then 150 + 30 apart.
        PositionCase{"HorizontalGrid",
                     Horizontal(Layout::Grid, {{10, 10}, {500, 10}, {10, 10}}, 30, {150, 80}),
                     {225, 45, -135},
                     1},
        // 100/2 - 400/2 = -150, then upward: + (20 + 50 + 100), + (20 + 100 + 50).
        PositionCase{"VerticalUnequalHeights",
                     Vertical(Layout::Vertical, {{100, 100}, {100, 200}, {100, 100}}, 20),
                     {-150, 20, 190},
                     1},
        PositionCase{"VerticalGrid",
                     Vertical(Layout::Grid, {{10, 10}, {10, 300}, {10, 10}}, 10, {100, 120}),
                     {-140, -10, 120},
                     1}),
    testing_support::NameField());

// ---------------------------------------------------------------- the nearest position

struct ClosestCase {
    std::string name;
    float current;
    float result;
    int index;
};

void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << c.name;
}

class CenterOnChildClosest : public ::testing::TestWithParam<ClosestCase> {};

// Positions 200, -20, -240: the walk stops at the first distance that does not fall, so on a tie
// the earlier child wins.
TEST_P(CenterOnChildClosest, FindsTheNearestChildPositionAndTheEarlierOnATie) {
    const ClosestCase& c = GetParam();
    Carousel list(ListSetup{});
    int index = 99;
    EXPECT_FLOAT_EQ(list.carousel->FindClosestChildPos(c.current, index), c.result)
        << "the nearest child position";
    EXPECT_EQ(index, c.index) << "the nearest child's index";
}

INSTANTIATE_TEST_SUITE_P(Positions, CenterOnChildClosest,
                         ::testing::Values(ClosestCase{"OnTheFirst", 200, 200, 0},
                                           ClosestCase{"BeyondTheFirst", 1000, 200, 0},
                                           ClosestCase{"HalfwayFirstAndSecond", 90, 200, 0},
                                           ClosestCase{"JustPastHalfway", 89.5f, -20, 1},
                                           ClosestCase{"HalfwaySecondAndThird", -130, -20, 1},
                                           ClosestCase{"NearTheLast", -200, -240, 2},
                                           ClosestCase{"BeyondTheLast", -5000, -240, 2}),
                         testing_support::NameField());

// ---------------------------------------------------------------- drags

// The content starts at 100: a drag 10 px to the left puts it at 90, exactly halfway between the
// first child's position (200) and the second's (-20); 11 px is a pixel past it.
TEST(CenterOnChild, AReleaseExactlyHalfwayCentresTheEarlierChildAndAPixelFurtherTheLater) {
    for (const float drag : {-10.0f, -11.0f}) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        Carousel list(ListSetup{});
        list.PressAndMove({drag, 0.0f}, 2);
        ASSERT_FLOAT_EQ(list.x(), 100.0f + drag) << "the content followed the finger exactly";
        list.Release();
        const int expected = drag == -10.0f ? 0 : 1;
        EXPECT_EQ(list.carousel->GetCenterChildIndex(), expected)
            << "the child the release centres";
        EXPECT_EQ(list.carousel->CurCenterChildItem(),
                  list.items[static_cast<std::size_t>(expected)])
            << "the centred child's object";
        RunSeconds(list.world, 0.25);
        const float midway = list.x();
        RunSeconds(list.world, 0.5);
        EXPECT_FLOAT_EQ(list.x(), expected == 0 ? 200.0f : -20.0f) << "glided to the centre";
        EXPECT_NE(midway, list.x()) << "a glide of 0.5 s, not a jump";
    }
}

// While the finger moves, the child passing the centre grows to CenterScale and the others
// shrink to UnCenterScale, each over 0.2 s; the index follows the finger.
TEST(CenterOnChild, WhileDraggingTheChildPassingTheCentreGrowsAndTheOthersShrinkIn02Seconds) {
    ListSetup s;
    Carousel list(s);
    list.carousel->CenterScale = 1.2f;
    list.carousel->UnCenterScale = 0.7f;
    list.PressAndMove({-150.0f, 0.0f});  // content at -50: nearest is the second child (-20)
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), 1) << "the index follows the finger";
    EXPECT_FLOAT_EQ(list.carousel->targetPos(), -20.0f)
        << "the glide's target is the second child's position";
    RunSeconds(list.world, 0.1);
    EXPECT_GT(list.scale(1), 0.95f) << "growing from the start's 0.9";
    EXPECT_LT(list.scale(1), 1.2f) << "not there yet after 0.1 s";
    EXPECT_LT(list.scale(0), 1.0f) << "the first shrinks from 1.0";
    EXPECT_GT(list.scale(0), 0.7f) << "the first child shrinks no further than UnCenterScale";
    RunSeconds(list.world, 0.11);
    EXPECT_FLOAT_EQ(list.scale(1), 1.2f) << "the passing child reaches CenterScale in 0.2 s";
    EXPECT_FLOAT_EQ(list.scale(0), 0.7f) << "the first child reaches UnCenterScale in 0.2 s";
    EXPECT_FLOAT_EQ(list.scale(2), 0.7f) << "the third child stays at UnCenterScale";
    EXPECT_TRUE(list.scroll->dragging()) << "all of it before the release";

    list.MoveBy({-220.0f, 0.0f});  // content at -270: the third child
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), 2)
        << "the index follows the finger to the third child";
    RunSeconds(list.world, 0.21);
    EXPECT_FLOAT_EQ(list.scale(2), 1.2f) << "the third child grows to CenterScale";
    EXPECT_FLOAT_EQ(list.scale(1), 0.7f) << "the second child shrinks back to UnCenterScale";
}

// The begin-drag step forgets the centred child; a child index outside the list is none.
TEST(CenterOnChild, ABeginningDragHasNoCentredChild) {
    Carousel list(ListSetup{});
    ASSERT_NE(list.carousel->CurCenterChildItem(), nullptr) << "a child is centred at the start";
    list.carousel->OnBeginDrag(engine::PointerEventData{});
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), -1)
        << "a beginning drag forgets the centred index";
    EXPECT_EQ(list.carousel->CurCenterChildItem(), nullptr)
        << "a beginning drag forgets the centred child";
}

// A new drag during the glide stops it where it stands: the finger moves the content from there
// and the old target no longer pulls it.
TEST(CenterOnChild, ANewDragKillsTheGlide) {
    Carousel list(ListSetup{});
    list.PressAndMove({-160.0f, 0.0f});  // to -60, toward the second child
    list.Release();
    RunSeconds(list.world, 0.1);
    const float caught = list.x();
    ASSERT_GT(caught, -60.0f) << "gliding";
    ASSERT_LT(caught, -20.0f) << "not yet at the second child";
    list.PressAndMove({-30.0f, 0.0f});
    const float held = list.x();
    // The glide ran on for the frames before the finger moved past the drag threshold, then the
    // finger took the content 30 px further left from where it stood.
    EXPECT_LT(held, caught - 20.0f) << "the finger took the content from where it was";
    RunSeconds(list.world, 1.0);
    EXPECT_FLOAT_EQ(list.x(), held) << "the killed glide no longer moves it";
    list.Release();
    RunSeconds(list.world, 0.6);
    EXPECT_FLOAT_EQ(list.x(), -20.0f) << "the next release snaps again";
}

// ---------------------------------------------------------------- centring a child on purpose

struct CenterOnCase {
    std::string name;
    int from;        // the child centred first (by CenterOn, from the start at child 0)
    int to;          // the child asked for
    bool moves;      // to has a position
    float expected;  // the content's x at the end
};

void PrintTo(const CenterOnCase& c, std::ostream* os) {
    *os << c.name;
}

class CenterOnChildOnPurpose : public ::testing::TestWithParam<CenterOnCase> {};

// Positions 200, -20, -240: the content glides to the asked child's position in ToCenterTime, as
// after a release, and that child grows while the others shrink; an index without a position
// moves nothing and keeps the centred child.
TEST_P(CenterOnChildOnPurpose, GlidesTheAskedChildToTheCentre) {
    const CenterOnCase& c = GetParam();
    Carousel list(ListSetup{});
    if (c.from != 0) {
        ASSERT_TRUE(list.carousel->CenterOn(c.from)) << "centring the first child asked for";
        RunSeconds(list.world, 0.6);
    }
    const float start = list.x();
    EXPECT_EQ(list.carousel->CenterOn(c.to), c.moves) << "child " << c.to;
    RunSeconds(list.world, 0.25);
    if (c.moves && c.expected != start) {
        EXPECT_NE(list.x(), start) << "gliding half way through";
        EXPECT_NE(list.x(), c.expected) << "not there at once";
    }
    RunSeconds(list.world, 0.3);
    EXPECT_FLOAT_EQ(list.x(), c.expected) << "there after ToCenterTime";
    const int centred = c.moves ? c.to : c.from;
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), centred) << "the centred child's index";
    EXPECT_EQ(list.carousel->CurCenterChildItem(), list.items[static_cast<std::size_t>(centred)])
        << "the centred child's object";
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(list.scale(i), i == centred ? 1.0f : 0.9f) << "child " << i;
}

INSTANTIATE_TEST_SUITE_P(Children, CenterOnChildOnPurpose,
                         ::testing::Values(CenterOnCase{"TheNextChild", 0, 1, true, -20.0f},
                                           CenterOnCase{"TheLastChild", 0, 2, true, -240.0f},
                                           CenterOnCase{"BackToTheFirst", 2, 0, true, 200.0f},
                                           CenterOnCase{"TheCentredOneStays", 1, 1, true, -20.0f},
                                           CenterOnCase{"PastTheEnd", 1, 3, false, -20.0f},
                                           CenterOnCase{"BeforeTheStart", 1, -1, false, -20.0f}),
                         testing_support::NameField());

// Asked during the glide of a release, the new glide replaces the old one: the content ends at
// the asked child, not where the release was heading.
TEST(CenterOnChild, CentringOnPurposeReplacesTheGlideOfARelease) {
    Carousel list(ListSetup{});
    list.PressAndMove({-160.0f, 0.0f});  // toward the second child
    list.Release();
    RunSeconds(list.world, 0.1);
    ASSERT_TRUE(list.carousel->CenterOn(2)) << "centring the last child during a glide";
    RunSeconds(list.world, 0.6);
    EXPECT_FLOAT_EQ(list.x(), -240.0f) << "the last child, asked for";
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), 2) << "the asked child is the centred one";
}

// A fast flick ends where the snap puts it: the scroll view's own glide is stopped at the
// release and does not carry the content on once the snap is over.
TEST(CenterOnChild, AFlickStopsTheScrollViewsInertiaAtTheRelease) {
    Carousel list(ListSetup{});
    list.PressAndMove({-200.0f, 0.0f}, 2);  // 100 px a frame
    list.Release();
    EXPECT_EQ(list.scroll->velocity(), glm::vec2(0.0f)) << "no inertia after the release";
    RunSeconds(list.world, 0.6);
    EXPECT_FLOAT_EQ(list.x(), -20.0f) << "the flick snaps to the second child";
    RunSeconds(list.world, 1.0);
    EXPECT_FLOAT_EQ(list.x(), -20.0f) << "and it stays there";
}

// ---------------------------------------------------------------- configuration faults

struct FaultCase {
    std::string name;
    ListSetup setup;
    std::vector<std::string> lines;  // each logged once, as an error, in this order
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CenterOnChildFaults : public ::testing::TestWithParam<FaultCase> {};

// Each fault logs its line once; then the component goes on with what it has: no scroll view,
// nothing at all; no matching layout, an empty list of positions, so no child is ever centred,
// every child keeps UnCenterScale and a release snaps to position 0.
TEST_P(CenterOnChildFaults, LogsItsLineOnceAndGoesOnWithWhatItHas) {
    const FaultCase& c = GetParam();
    Carousel list(c.setup);
    ASSERT_EQ(list.log->lines().size(), c.lines.size()) << "each fault logs its line once";
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(list.log->lines()[i].text, c.lines[i]) << "the logged line";
        EXPECT_EQ(list.log->lines()[i].level, engine::LogLevel::Error)
            << "faults are logged as errors";
    }
    EXPECT_TRUE(list.carousel->childrenPos().empty()) << "no layout to read positions from";
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), -1) << "no child is centred";
    EXPECT_EQ(list.carousel->CurCenterChildItem(), nullptr) << "no centred child object";

    if (!c.setup.scrollView) {
        EXPECT_EQ(list.content->transform().localPosition(), glm::vec3(0.0f))
            << "without a scroll view nothing is touched";
        const engine::PointerEventData data;
        list.carousel->OnBeginDrag(data);
        list.carousel->OnDrag(data);
        list.carousel->OnEndDrag(data);
        RunSeconds(list.world, 0.6);
        EXPECT_EQ(list.content->transform().localPosition(), glm::vec3(0.0f))
            << "the drag events move nothing without a scroll view";
        EXPECT_FLOAT_EQ(list.scale(0), 1.0f) << "nor scaled";
        const auto* tweens = list.world.FindService<engine::Tweens>();
        EXPECT_TRUE(!tweens || tweens->ActiveCount() == 0) << "no tween was started";
        return;
    }
    EXPECT_EQ(list.content->transform().localPosition(), glm::vec3(100, 0, 0))
        << "the content still starts at (100, 0, 0)";
    const glm::vec2 drag =
        c.setup.dir == ScrollDir::Horizontal ? glm::vec2(-80, 0) : glm::vec2(0, 80);
    list.PressAndMove(drag);
    EXPECT_EQ(list.carousel->GetCenterChildIndex(), -1) << "no child is ever centred";
    list.Release();
    RunSeconds(list.world, 0.6);
    const glm::vec3 p = list.content->transform().localPosition();
    EXPECT_FLOAT_EQ(c.setup.dir == ScrollDir::Horizontal ? p.x : p.y, 0.0f)
        << "a release snaps to position 0";
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(list.scale(i), 0.9f) << "child " << i << " keeps UnCenterScale";
    EXPECT_EQ(list.log->lines().size(), c.lines.size()) << "nothing more is logged";
}

ListSetup With(ScrollDir dir, Layout layout, bool scrollView = true) {
    ListSetup s;
    s.dir = dir;
    s.layout = layout;
    s.scrollView = scrollView;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Setups, CenterOnChildFaults,
    ::testing::Values(FaultCase{"NoScrollView",
                                With(ScrollDir::Horizontal, Layout::Horizontal, false),
                                {"ScrollRect is null"}},
                      FaultCase{"HorizontalWithoutLayout",
                                With(ScrollDir::Horizontal, Layout::None),
                                {"LayoutGroup component is null",
                                 "Horizontal ScrollView is using VerticalLayoutGroup"}},
                      FaultCase{"VerticalWithoutLayout",
                                With(ScrollDir::Vertical, Layout::None),
                                {"LayoutGroup component is null",
                                 "Vertical ScrollView is using HorizontalLayoutGroup"}},
                      FaultCase{"HorizontalOverAVerticalLayout",
                                With(ScrollDir::Horizontal, Layout::Vertical),
                                {"Horizontal ScrollView is using VerticalLayoutGroup"}},
                      FaultCase{"VerticalOverAHorizontalLayout",
                                With(ScrollDir::Vertical, Layout::Horizontal),
                                {"Vertical ScrollView is using HorizontalLayoutGroup"}}),
    testing_support::NameField());

}  // namespace
