/*
 * Drives ScriptClick and PointerSwipe against a small scene and reads the outcome from what the
 * widgets and the input saw. ScriptClick looks up a button or toggle by path and returns an empty
 * string once it has queued the click, or a sentence that says why it refused. Since an accepted
 * click is only queued, a test must run frames before it looks at the widget. The refusal cases
 * share one parameterised test, and the swipe is stepped by hand, one frame at a time.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/ui/ScriptPointer.h"
#include "engine/ui/Toggle.h"

using engine::ScriptClick;
using testing_support::RunFrames;
using ui_test::UiScene;

namespace {

// Each test gets a fresh world with a panel that holds a button, a toggle and a bare rectangle.
// The pointers stay owned by the scene, and clicks counts what really reached the button's
// listener.
class ScriptClickTest : public ::testing::Test {
protected:
    ScriptClickTest() {
        endPanel = &scene.Panel("EndPanel", scene.root(), {0, 0}, {500, 800});
        close = &scene.ButtonAt("CloseBtn", endPanel->transform(), {0, -200});
        close->onClick.AddListener([this] { ++clicks; });
        auto& t = scene.Panel("SoundToggle", endPanel->transform(), {0, 200}, {100, 40});
        toggle = &t.gameObject().AddComponent<engine::Toggle>();
        // Has a rectangle but no button or toggle, which is what the "no widget" refusal needs.
        scene.Rect("Plain", endPanel->transform(), {0, 0}, {10, 10});
    }

    UiScene scene;
    engine::Image* endPanel = nullptr;
    engine::Button* close = nullptr;
    engine::Toggle* toggle = nullptr;
    int clicks = 0;
};

TEST_F(ScriptClickTest, ClicksTheButtonAndTogglesTheToggleThroughThePointer) {
    EXPECT_EQ(ScriptClick(scene.world, "Canvas/EndPanel/CloseBtn"), "")
        << "a visible button takes a scripted click";
    // This must be checked before any frame runs, or it could not tell a queued click from one
    // delivered at once.
    EXPECT_EQ(clicks, 0) << "queued, not yet delivered";
    RunFrames(scene.world, 2);
    EXPECT_EQ(clicks, 1) << "the click lands over the next two frames";
    EXPECT_EQ(ScriptClick(scene.world, "Canvas/EndPanel/SoundToggle"), "")
        << "a visible toggle takes a scripted click";
    RunFrames(scene.world, 2);
    // One click ends in off because a new toggle starts on.
    EXPECT_FALSE(toggle->isOn()) << "a toggle is switched";
}

TEST_F(ScriptClickTest, ClickTakesTheLayoutOfThisFrame) {
    // No frame runs between the move and the click, so a position kept from an earlier layout
    // would miss. The new place is inside the 500 x 800 panel and clear of the toggle, so nothing
    // else takes the press.
    close->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({100, 300});
    EXPECT_EQ(ScriptClick(scene.world, "Canvas/EndPanel/CloseBtn"), "")
        << "a moved button still takes a scripted click";
    RunFrames(scene.world, 2);
    EXPECT_EQ(clicks, 1) << "the press lands on the button where it is now";
}

struct RefusalCase {
    const char* name;
    const char* path;
    // Spoils the scene before the click; null leaves it as built. A plain function pointer is
    // enough because the lambdas below capture nothing.
    void (*prepare)(ScriptClickTest& t, UiScene& scene);
    const char* expected;  // a fragment of the refusal
};

// The case table's lambdas stand outside the fixture and cannot reach its protected members, so
// this class gives them public access to the button and the panel. Their downcast from
// ScriptClickTest holds because the test body passes itself, and its class derives from this one.
class ScriptClickRefusalTest : public ScriptClickTest,
                               public ::testing::WithParamInterface<RefusalCase> {
public:
    engine::Button& closeButton() { return *close; }
    engine::Image& panel() { return *endPanel; }
};

TEST_P(ScriptClickRefusalTest, SaysWhyAndQueuesNothing) {
    const RefusalCase& c = GetParam();
    if (c.prepare) c.prepare(*this, scene);
    const std::string result = ScriptClick(scene.world, c.path);
    EXPECT_NE(result.find(c.expected), std::string::npos) << c.name << ": got '" << result << "'";
    // rfind with position 0 can match only at the start, so the refusal has to begin with "click "
    // and the path.
    EXPECT_EQ(result.rfind(std::string("click ") + c.path, 0), 0u) << "names the path";
    // Looked at before the frames run, since they would drain the queue and hide a stray event.
    EXPECT_FALSE(scene.input.HasQueuedEvents()) << c.name << ": a refused click queues nothing";
    RunFrames(scene.world, 2);
    EXPECT_EQ(clicks, 0) << "a refused click reaches no button: " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptClickRefusalTest,
    ::testing::Values(
        RefusalCase{"no object", "Canvas/EndPanel/Nope", nullptr, "no object at this path"},
        RefusalCase{"no widget", "Canvas/EndPanel/Plain", nullptr, "has no button or toggle"},
        RefusalCase{"hidden panel", "Canvas/EndPanel/CloseBtn",
                    [](auto& t, auto&) {
                        static_cast<ScriptClickRefusalTest&>(t).panel().gameObject().SetActive(
                            false);
                    },
                    "hidden"},
        RefusalCase{"not interactable", "Canvas/EndPanel/CloseBtn",
                    [](auto& t, auto&) {
                        static_cast<ScriptClickRefusalTest&>(t).closeButton().interactable = false;
                    },
                    "not interactable"},
        RefusalCase{"covered", "Canvas/EndPanel/CloseBtn",
                    [](auto&, UiScene& s) {
                        // As large as the 540 x 960 canvas, and added to the root after EndPanel,
                        // so it lies over the button.
                        s.Panel("AdTip", s.root(), {0, 0}, {540, 960});
                    },
                    "covered by Canvas/AdTip"},
        RefusalCase{"off screen", "Canvas/EndPanel/CloseBtn",
                    [](auto& t, auto&) {
                        static_cast<ScriptClickRefusalTest&>(t)
                            .closeButton()
                            .gameObject()
                            .GetComponent<engine::RectTransform>()
                            ->SetAnchoredPosition({0, -2000});
                    },
                    "off the screen"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "no object" becomes
        // "no_object". The cast to unsigned char keeps std::isalnum defined for negative chars.
        std::string n = info.param.name;
        for (char& ch : n)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(PointerSwipeTest, PressesMovesAndReleasesOverItsTimeAsOneTouch) {
    UiScene scene;
    engine::PointerSwipe swipe({100, 100}, {300, 120}, 0.2f);
    std::string phases;
    // Neither expected point is zero, so a phase that never arrives fails the position checks
    // below.
    glm::vec2 began{0}, ended{0};
    int frames = 0;
    // The swipe can be done while its release is still queued, so the loop also waits for the
    // queue to empty.
    while (!swipe.done() || scene.input.HasQueuedEvents()) {
        // Step comes before Frame so that what it queues can be delivered in the same pass.
        swipe.Step(scene.input, testing_support::kFrame);
        scene.world.Frame(testing_support::kFrame);
        ++frames;
        for (const auto& t : scene.input.touches()) {
            // Keeps the first letter of each phase name, so a whole swipe reads like "bmmme".
            phases += engine::TouchPhaseName(t.phase)[0];
            if (t.phase == engine::TouchPhase::Began) began = t.position;
            if (t.phase == engine::TouchPhase::Ended) ended = t.position;
        }
        // Ends the test after 60 frames instead of hanging when the swipe never finishes.
        ASSERT_LT(frames, 60) << "the swipe must end";
    }
    EXPECT_EQ(phases.front(), 'b') << "begins";
    EXPECT_EQ(phases.back(), 'e') << "ends";
    EXPECT_NE(phases.find('m'), std::string::npos) << "moves in between";
    EXPECT_EQ(began, glm::vec2(100, 100)) << "the touch begins where the swipe starts";
    EXPECT_EQ(ended, glm::vec2(300, 120)) << "the touch ends where the swipe ends";
    // 0.2 s times 60 is 12 frames and the press adds one; the tolerance of 1 accepts 12 to 14.
    EXPECT_NEAR(frames, 13, 1) << "0.2 s at 60 frames a second, plus the press frame";
}

}  // namespace
