/*
 * Sends pointer presses and releases through a scene of canvases, panels and one button, and
 * counts the clicks that reach the button. Clicks aim at or near the screen centre, where the
 * button lies, while covers, hidden widgets, captions and further canvases are put in the way. The
 * last tests leave the pointer mostly aside and check how canvas scaling and anchors turn canvas
 * units into screen rectangles for different screen sizes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include "UiTestScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

using engine::Button;
using ui_test::UiScene;

namespace {

// Counts what the game's own polling of the pointer sees, whatever the widgets do.
class PressCounter : public engine::Component {
public:
    int presses = 0;
    void Update() override {
        // Asks the input service directly and not the widgets, so a press swallowed by a panel is
        // still counted.
        presses += world().Service<engine::Input>().GetMouseButtonDown(0) ? 1 : 0;
    }
};

class PointerRoutingTest : public ::testing::Test {
protected:
    // Zero offsets put panel and button on the canvas centre. This listener is added before any
    // that a test adds, so it runs first.
    PointerRoutingTest() {
        panel = &scene.Rect("Panel", scene.root(), {0, 0}, {400, 400});
        button = &scene.ButtonAt("CloseBtn", panel->transform(), {0, 0});
        button->onClick.AddListener([this] { ++clicks; });
    }
    // The canvas centre is the screen centre: (270, 480).
    static constexpr glm::vec2 kCentre{270, 480};

    UiScene scene;
    engine::RectTransform* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerRoutingTest, PressAndReleaseOnTheButtonClickItOnce) {
    scene.Click(kCentre);
    EXPECT_EQ(clicks, 1) << "a click is a press and a release on the button";
    // The button is 100 by 50, reaching 50 and 25 from its centre: (49, 24) is just inside a
    // corner, and 60 to the side is out.
    scene.Click(kCentre + glm::vec2(49, 24));
    EXPECT_EQ(clicks, 2) << "anywhere inside its rectangle";
    scene.Click(kCentre + glm::vec2(60, 0));
    EXPECT_EQ(clicks, 2) << "outside it, no click";
}

TEST_F(PointerRoutingTest, ReleasingElsewhereIsNoClick) {
    scene.input.QueuePointerDown(kCentre);
    // The frame between press and release lets the held state be seen before the release arrives.
    testing_support::RunFrames(scene.world, 1);
    EXPECT_TRUE(button->isPressed()) << "the button is held";
    scene.input.QueuePointerUp(kCentre + glm::vec2(0, 200));
    testing_support::RunFrames(scene.world, 1);
    EXPECT_EQ(clicks, 0) << "press on the button, release off it";
    EXPECT_FALSE(button->isPressed()) << "the release lets the button go";
}

TEST_F(PointerRoutingTest, CoveredButtonGetsNoClickButTheGameStillSeesThePress) {
    auto& counter = scene.world.CreateObject("Game").AddComponent<PressCounter>();
    // At 200 by 200 it covers the whole button, so the press cannot reach it past an edge.
    scene.Panel("Cover", scene.root(), {0, 0}, {200, 200});  // a later sibling of the panel
    scene.Click(kCentre);
    EXPECT_EQ(clicks, 0) << "the cover lies above the button and swallows the press";
    EXPECT_EQ(counter.presses, 1) << "the game's pointer polling sees every press";
}

struct HideCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; what they change
    // comes in as arguments.
    void (*hide)(engine::Image& cover, engine::RectTransform& panel, Button& button);
    bool clicks;
};

class HiddenWidgetTest : public PointerRoutingTest,
                         public ::testing::WithParamInterface<HideCase> {};

TEST_P(HiddenWidgetTest, OnlyVisibleWidgetsThatTakeThePointerStopIt) {
    // The cover is added after the panel and would block the click by itself; the case's change is
    // then made before clicking.
    auto& cover = scene.Panel("Cover", scene.root(), {0, 0}, {200, 200});
    GetParam().hide(cover, *panel, *button);
    scene.Click(kCentre);
    EXPECT_EQ(clicks, GetParam().clicks ? 1 : 0) << "clicks on the button: " << GetParam().name;
}

// The first cases take only the cover out of the way and expect the click to get through. Those
// that disable the button or its panel also hide the cover, since otherwise the cover would stop
// the click and the result would say nothing about the button.
INSTANTIATE_TEST_SUITE_P(
    Routing, HiddenWidgetTest,
    ::testing::Values(
        HideCase{"cover inactive", [](auto& c, auto&, auto&) { c.gameObject().SetActive(false); },
                 true},
        HideCase{"cover image switched off", [](auto& c, auto&, auto&) { c.SetEnabled(false); },
                 true},
        HideCase{"cover takes no raycast", [](auto& c, auto&, auto&) { c.raycastTarget = false; },
                 true},
        HideCase{"cover scaled to nothing",
                 [](auto& c, auto&, auto&) { c.transform().SetLocalScale(glm::vec3(0)); }, true},
        HideCase{"button's panel hidden",
                 [](auto& c, auto& p, auto&) {
                     c.gameObject().SetActive(false);
                     p.gameObject().SetActive(false);
                 },
                 false},
        HideCase{"button not interactable",
                 [](auto& c, auto&, auto& b) {
                     c.gameObject().SetActive(false);
                     b.interactable = false;
                 },
                 false},
        HideCase{"button switched off",
                 [](auto& c, auto&, auto& b) {
                     c.gameObject().SetActive(false);
                     b.SetEnabled(false);
                 },
                 false},
        HideCase{"button moved to the top of its siblings",
                 [](auto& c, auto& p, auto&) {
                     // The cover becomes the panel's first child, which leaves the button as a
                     // later sibling and so above it. The cover stays visible and takes the
                     // pointer; only the order lets the click through.
                     c.transform().SetParent(&p.transform(), false);
                     c.transform().SetSiblingIndex(0);
                 },
                 true}),
    [](const auto& info) {
        // Spaces and apostrophes are not allowed in test names: "button's panel hidden" becomes
        // "button_s_panel_hidden".
        std::string n = info.param.name;
        for (char& ch : n)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(PointerRoutingTest, CaptionChildPassesThePressToItsButton) {
    // The caption is 80 by 30 over the button's centre, so the click lands on the text and not on
    // bare button.
    auto& caption = scene.Rect("Text", button->transform(), {0, 0}, {80, 30});
    caption.gameObject().AddComponent<engine::Text>("Continue");
    scene.Click(kCentre);
    EXPECT_EQ(clicks, 1) << "a press on the caption goes up to the button";
}

TEST_F(PointerRoutingTest, LaterCanvasLiesAboveEarlierUnlessSortedBelow) {
    auto& overlay = scene.world.CreateObject("Overlay").AddComponent<engine::Canvas>();
    // Fills the whole 540 by 960 screen, so no point of the button is left uncovered.
    scene.Panel("Dim", overlay.transform(), {0, 0}, {540, 960});
    scene.Click(kCentre);
    EXPECT_EQ(clicks, 0) << "the later canvas covers the earlier";
    overlay.sortingOrder = -1;
    overlay.SetEnabled(false);
    overlay.SetEnabled(true);  // re-registered under its new order
    scene.Click(kCentre);
    // The count is still 0 from the first click, so this 1 comes from the second alone.
    EXPECT_EQ(clicks, 1) << "a lower sorting order puts it below";
}

// Scene builders set the order right after adding the canvas, when it is registered already.
TEST_F(PointerRoutingTest, SortingOrderSetAfterTheCanvasIsAddedTakesEffect) {
    auto& overlay = scene.world.CreateObject("Overlay").AddComponent<engine::Canvas>();
    // The canvas is not switched off and on after this, so the order must be picked up from the
    // field itself.
    overlay.sortingOrder = -1;
    scene.Panel("Dim", overlay.transform(), {0, 0}, {540, 960});
    scene.Click(kCentre);
    EXPECT_EQ(clicks, 1) << "the overlay sorted below takes no press";
    // This has to refer to the live list: the same variable is read again after the order changes,
    // and a copy would still have the overlay at the front.
    const auto& canvases = scene.world.Service<engine::UiSystem>().canvases();
    // Stops the test here on a wrong size, as front() on an empty list is undefined.
    ASSERT_EQ(canvases.size(), 2u) << "both canvases are known";
    EXPECT_EQ(canvases.front().get(), &overlay) << "and the overlay is drawn first, below";
    overlay.sortingOrder = 1;
    scene.Click(kCentre);
    // The count stays at the 1 from the earlier click; a 2 would mean that the press got through
    // the overlay.
    EXPECT_EQ(clicks, 1) << "raised above, it covers the button";
    EXPECT_EQ(canvases.back().get(), &overlay) << "and is drawn last";
}

TEST_F(PointerRoutingTest, ListenerThatThrowsDoesNotStopTheOthers) {
    // Must exist before the click so that the message logged during it is caught.
    engine::Log::Capture capture;
    int after = 0;
    // Sits between the counting listener and the one below, so both sides of the failure are
    // checked. The exception must also not leave the click, or the test would end there.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    button->onClick.AddListener([&] { ++after; });
    scene.Click(kCentre);
    EXPECT_EQ(clicks, 1) << "the first listener ran";
    EXPECT_EQ(after, 1) << "the one after the failing listener ran too";
    EXPECT_TRUE(capture.Contains("boom")) << "the failure is logged";
}

TEST_F(PointerRoutingTest, CanvasScalesToTheScreenByItsReferenceResolution) {
    scene.canvas->referenceResolution = {1080, 1920};
    scene.canvas->matchWidthOrHeight = 0.5f;
    // Width and height both give 540 / 1080 = 960 / 1920 = 0.5, so the match weight makes no
    // difference here.
    EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), 0.5f) << "half the reference on both sides";
    EXPECT_EQ(scene.canvas->rect().size, glm::vec2(1080, 1920)) << "canvas units";
    // The 100 x 50 button is now 50 x 25 pixels around the centre.
    scene.Click(kCentre + glm::vec2(30, 0));
    // 30 px would hit the button at full size, where it reaches 50 px to the side; scaled, it
    // reaches 25.
    EXPECT_EQ(clicks, 0) << "30 px off centre is outside the scaled button";
    scene.Click(kCentre + glm::vec2(20, 10));
    EXPECT_EQ(clicks, 1) << "20 px is inside";
}

// Expand: the whole reference screen stays in view, the canvas growing along the window's longer
// side.
TEST(CanvasExpand, KeepsTheWholeReferenceScreenInViewOnEveryShape) {
    const struct {
        glm::ivec2 screen;
        // The smaller of the two ratios of screen to reference. For 1024 by 640 these are about
        // 1.9 and 0.667, so the height decides, and the canvas width becomes 1024 / 0.667 = 1536.
        float factor;
        glm::vec2 canvas;
    } cases[] = {
        {{540, 960}, 1.0f, {540, 960}},               // the reference itself
        {{1080, 1920}, 2.0f, {540, 960}},             // the same shape, larger
        {{1024, 640}, 640.0f / 960.0f, {1536, 960}},  // landscape: fits the height
        {{540, 1200}, 1.0f, {540, 1200}},             // taller: fits the width
    };
    for (const auto& c : cases) {
        // A new scene for each shape, so no screen size or canvas setting carries over.
        UiScene scene;
        scene.input.SetScreenSize(c.screen);
        scene.canvas->referenceResolution = {540, 960};
        scene.canvas->matchWidthOrHeight = 0.5f;  // ignored in this mode
        scene.canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
        EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), c.factor) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(scene.canvas->rect().size.x, c.canvas.x, 0.01f)
            << "canvas width in reference units at " << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(scene.canvas->rect().size.y, c.canvas.y, 0.01f)
            << "canvas height in reference units at " << c.screen.x << "x" << c.screen.y;
    }
}

TEST(RectTransformAnchors, StretchedAndCornerAnchoredChildrenFollowTheScreen) {
    UiScene scene;
    auto& full =
        scene.world.CreateObject("Full", &scene.root()).AddComponent<engine::RectTransform>();
    // The size is the parent's minus 20 and 40, split evenly: 10 is left free on each side, 20
    // above and below.
    full.Stretch({-20, -40});
    auto& corner = scene.Rect("Corner", full.transform(), {-10, -10}, {50, 50});
    // With both anchors on the parent's top-right corner, the offset of (-10, -10) is measured
    // from there and the size stays fixed.
    corner.anchorMin = corner.anchorMax = {1, 1};
    // The offset now places the top-right corner of the rectangle; with a pivot in the middle it
    // would reach 25 further right and up.
    corner.pivot = {1, 1};
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(800, 600)}) {
        // No frame runs after this, so the rectangles must follow the new size as soon as they are
        // read.
        scene.input.SetScreenSize(screen);
        const engine::Rect r = corner.screenRect();
        const glm::vec2 s(screen);
        EXPECT_EQ(full.screenRect().size, s - glm::vec2(20, 40)) << "stretched, inset";
        // The two insets add up: on 540 by 960 the corner is at (520, 930), on 800 by 600 at (780,
        // 570).
        EXPECT_EQ(r.max(), s - glm::vec2(10, 20) - glm::vec2(10, 10))
            << "the corner child stays in the top-right corner at " << screen.x << "x" << screen.y;
    }
}

}  // namespace
