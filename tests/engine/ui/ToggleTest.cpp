/*
 * Switches a toggle by clicks and by code, and checks its state, its check mark and the events it
 * sends. The fixture's listener records each value sent, so a test can compare the whole history
 * and notice an extra event as well as a missing one. The last test builds its own scene, because
 * it needs the state set before the check mark exists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::Toggle;
using ui_test::UiScene;

namespace {

// The check mark and the label are children of the toggle's image, so a click on the label has to
// find its way up to the toggle.
class ToggleTest : public ::testing::Test {
protected:
    ToggleTest() {
        auto& image = scene.Panel("MusicToggle", scene.root(), {0, 0}, {120, 40});
        toggle = &image.gameObject().AddComponent<Toggle>();
        check = &scene.Panel("Checkmark", image.transform(), {40, 0}, {20, 20});
        toggle->graphic = check;
        auto& label = scene.Rect("Label", image.transform(), {-20, 0}, {60, 30});
        label.gameObject().AddComponent<engine::Text>("Music");
        toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    }

    UiScene scene;
    Toggle* toggle = nullptr;
    engine::Image* check = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, ClicksFlipTheStateAndTellTheListeners) {
    // The toggle starts on, so the first click gives false and the second true.
    scene.Click({270, 480});
    EXPECT_FALSE(toggle->isOn()) << "a click turns the toggle off";
    EXPECT_FALSE(check->enabled()) << "and hides its check mark";
    // The label sits 20 px left of the toggle's centre: 270 - 20 = 250.
    scene.Click({250, 480});  // on the label child
    EXPECT_TRUE(toggle->isOn()) << "a click on the label toggles it too";
    EXPECT_EQ(changes, (std::vector<bool>{false, true})) << "one event per change, with the value";
}

TEST_F(ToggleTest, CodeChangesFireTooButSameStateAndQuietChangesDoNot) {
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    // Turns it on again unheard. Without this step the next call would repeat the same state and
    // send nothing, leaving one event instead of two.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, false}))
        << "a change by code fires; the same state again and a quiet change do not";
}

TEST_F(ToggleTest, NotInteractableIgnoresClicksButNotCode) {
    // Blocks the pointer only; SetIsOn below still changes the state and sends its event.
    toggle->interactable = false;
    scene.Click({270, 480});
    EXPECT_TRUE(toggle->isOn()) << "the click is ignored";
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false})) << "code still switches it";
}

TEST_F(ToggleTest, DescribeShowsStateAndLabelText) {
    toggle->SetIsOn(false);
    nlohmann::ordered_json state;
    toggle->Describe(state);
    EXPECT_EQ(state["isOn"], false) << "the dump shows the toggle switched off";
    nlohmann::ordered_json label;
    // Looks the child up by the name the fixture gave it and uses the result unchecked, so the two
    // names must stay the same.
    toggle->gameObject().Find("Label")->GetComponent<engine::Text>()->Describe(label);
    EXPECT_EQ(label["text"], "Music") << "children are found by name";
    // A Text that was given no colour is described as opaque white, as four numbers.
    EXPECT_EQ(label["color"], nlohmann::ordered_json({1.0, 1.0, 1.0, 1.0}))
        << "the dump shows the label's colour";
}

}  // namespace

// A builder that turns the toggle off before it gives it its check mark still sees no mark.
TEST(ToggleSetup, CheckMarkGivenAfterTheStateFollowsIt) {
    UiScene scene;
    auto& image = scene.Panel("SoundToggle", scene.root(), {0, 0}, {120, 40});
    auto& toggle = image.gameObject().AddComponent<Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    auto& mark = scene.Panel("Checkmark", image.transform(), {40, 0}, {20, 20});
    // The state was set while there was no mark to hide, so assigning the mark must not lose it.
    toggle.graphic = &mark;
    // Gives the toggle a frame in which to bring the late mark in line with its state.
    testing_support::RunFrames(scene.world, 1);
    EXPECT_FALSE(mark.enabled()) << "an off toggle shows no check mark";
}
