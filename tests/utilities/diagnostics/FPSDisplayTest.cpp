/*
 * Runs the frame-time display in a World with a simulated screen and checks its smoothing, its
 * text and the layout of its label. Frame lengths are passed to RunFrames and the screen size is
 * set on Input, so each expected number can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "support/FrameDriver.h"
#include "utilities/diagnostics/FPSDisplay.h"

using Tavrin::Utilities::FPSDisplay;
using testing_support::RunFrames;

TEST(FPSDisplay, SmoothsTheFrameTimeAndDrawsItInTheTopStrip) {
    engine::World world;
    engine::Input& input = engine::Input::Install(world);
    input.SetScreenSize({800, 650});
    auto& fps = world.CreateObject("Stats").AddComponent<FPSDisplay>();

    // The average starts at 0 and moves a tenth of the gap per frame: 0 + (0.1 - 0) * 0.1 = 0.01.
    RunFrames(world, 1, 0.1f);
    EXPECT_NEAR(fps.deltaTime(), 0.01f, 1e-6f) << "a tenth of the way from 0 to the frame time";
    // Each frame leaves nine tenths of the gap, so after 300 frames the rest is far below the
    // tolerance.
    RunFrames(world, 300, 1.0f / 60.0f);
    EXPECT_NEAR(fps.deltaTime(), 1.0f / 60.0f, 1e-5f) << "settled on a steady frame time";

    ASSERT_TRUE(fps.label()) << "the display makes its label";
    // This reference is used again after the resize, so the display has to update the same label.
    const engine::Text& text = *fps.label();
    EXPECT_EQ(text.text, "16.7 ms (60 fps)") << "the frame time in ms and the frame rate";
    EXPECT_EQ(text.fontSize, 13) << "2 % of 650, by integer division";
    EXPECT_EQ(text.alignment, engine::TextAnchor::UpperLeft)
        << "the text sits in the top left corner";
    EXPECT_FALSE(text.raycastTarget) << "the display must not take presses meant for the game";

    const engine::Rect strip = text.rectTransform()->screenRect();
    EXPECT_FLOAT_EQ(strip.min.x, 0.0f) << "the strip starts at the left edge";
    EXPECT_FLOAT_EQ(strip.width(), 800.0f) << "as wide as the screen";
    EXPECT_FLOAT_EQ(strip.height(), 13.0f) << "the strip is one line of text high";
    EXPECT_FLOAT_EQ(strip.max().y, 650.0f) << "along the top edge (origin bottom-left)";

    // The font size becomes 1000 * 2 / 100 = 20.
    input.SetScreenSize({400, 1000});
    RunFrames(world, 1);
    EXPECT_EQ(text.fontSize, 20) << "follows a resized window";
    EXPECT_FLOAT_EQ(text.rectTransform()->screenRect().width(), 400.0f)
        << "the strip follows the resized width";

    auto* canvas = text.rectTransform()->rootCanvas();
    ASSERT_NE(canvas, nullptr) << "the label sits on a canvas";
    EXPECT_EQ(canvas->sortingOrder, std::numeric_limits<int>::max()) << "above every canvas";
}
