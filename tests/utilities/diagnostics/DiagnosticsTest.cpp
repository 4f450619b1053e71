/*
 * Runs small diagnostic components in a real World and checks what they log or leave in their
 * fields. ShuffleTest, ReadonlyTest and the key display act on their own once RunFrames advances
 * the world, while SortTest is called directly. Where log lines matter, a Log::Capture is opened
 * just before the step under test, and its lines are then counted or searched. Public fields have
 * to be set between adding a component and its first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/FrameDriver.h"
#include "utilities/diagnostics/DetectPressedKeyOrButton.h"
#include "utilities/diagnostics/ReadonlyTest.h"
#include "utilities/diagnostics/ShuffleTest.h"
#include "utilities/diagnostics/SortTest.h"

using engine::Log;
using engine::LogLevel;
using testing_support::RunFrames;

namespace {

class DiagnosticsTest : public ::testing::Test {
protected:
    // The echo switch is static, so it is shared with every other test in the program. The
    // destructor turns it back on even when an assertion ends the test early.
    DiagnosticsTest() { Log::SetEcho(false); }
    ~DiagnosticsTest() override { Log::SetEcho(true); }
    engine::World world;
};

// Splits on whitespace, so it relies on a space on both sides of each comma: "10 , 11" gives the
// tokens 10, a lone comma and 11, and the comma is dropped. A token that does not start with a
// number makes stoi throw.
std::vector<int> ParseJoined(const std::string& line) {
    std::vector<int> out;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        if (token != ",") out.push_back(std::stoi(token));
    }
    return out;
}

}  // namespace

TEST_F(DiagnosticsTest, ShuffleTestLogsTheListBeforeAndAfterShuffling) {
    // A fixed seed makes the shuffle the same on each run.
    engine::Random::Seed(3);
    auto& test = world.CreateObject("Shuffle").AddComponent<Tavrin::Test::ShuffleTest>();
    test.N = 6;
    test.StartFrom = 10;
    Log::Capture capture;
    RunFrames(world, 2);
    ASSERT_EQ(capture.lines().size(), 2u) << "once, when first enabled";
    EXPECT_EQ(capture.lines()[0].text, "10 , 11 , 12 , 13 , 14 , 15")
        << "the list is logged in order before shuffling";
    std::vector<int> after = ParseJoined(capture.lines()[1].text);
    // Sorting first means the check holds for whatever order the shuffle gave; a lost or doubled
    // number still fails it.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<int>{10, 11, 12, 13, 14, 15}))
        << "the shuffled list holds the same numbers: " << capture.lines()[1].text;
}

TEST_F(DiagnosticsTest, SortTestSortsItsArrayOrLeavesItWhenAValueIsOutOfRange) {
    auto& test = world.CreateObject("Sort").AddComponent<Tavrin::Test::SortTest>();
    test.array = {5, -1000000, 3, 999999, 3};
    test.Sort();
    EXPECT_EQ(test.array, (std::vector<int>{-1000000, 3, 3, 5, 999999}))
        << "the array is sorted in place";

    // The refused value sits between 2 and 1, so a sort that moved items before checking the range
    // would show up as a changed order.
    test.array = {2, 1000000, 1};
    Log::Capture capture;
    test.Sort();
    EXPECT_EQ(test.array, (std::vector<int>{2, 1000000, 1})) << "nothing is half sorted";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "one error for the value out of range";
    EXPECT_TRUE(capture.Contains("1000000")) << "the error names the value";
}

TEST_F(DiagnosticsTest, ReadonlyTestFillsItsFieldWhenItFirstRuns) {
    auto& test = world.CreateObject("Readonly").AddComponent<Tavrin::Test::ReadonlyTest>();
    EXPECT_EQ(test.text, "") << "the field is empty before the first frame";
    RunFrames(world, 1);
    EXPECT_EQ(test.text, "This should be readonly") << "the first frame fills the field";
}

TEST_F(DiagnosticsTest, KeyPressDisplayLogsWhatWentDownInThatFrameOnly) {
    engine::Input& input = engine::Input::Install(world);
    world.CreateObject("Keys").AddComponent<Tavrin::Utilities::DetectPressedKeyOrButton>();
    RunFrames(world, 1);
    Log::Capture capture;
    input.QueueKey(engine::Key::Space, true);
    input.QueueKey(engine::Key::A, true);
    input.QueuePointerDown({10.0f, 10.0f}, 1);
    RunFrames(world, 1);
    EXPECT_EQ(capture.lines().size(), 3u) << "one line per key or button that went down";
    EXPECT_TRUE(capture.Contains("<color=orange>A</color>"))
        << "the letter key is logged in orange";
    EXPECT_TRUE(capture.Contains("<color=orange>Space</color>"))
        << "the space bar is logged in orange";
    EXPECT_TRUE(capture.Contains("<color=orange>Mouse1</color>"))
        << "the mouse button is logged in orange";
    // No release was queued, so the keys and the button stay down through these frames.
    RunFrames(world, 3);
    EXPECT_EQ(capture.lines().size(), 3u) << "held keys are not logged again";
}
