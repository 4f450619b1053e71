/*
 * Takes the ad tip window through an opening, a close by its button and a quick reopening, on a
 * canvas with two sibling panels. The cases never call Show or Hide: activating the window's
 * object starts the opening and deactivating it starts the closing. The tweens belong to the
 * world, so a closing goes on while the object is inactive, and the body's scale tells how far it
 * got. The language override and the loaded texts outlive a single world, so they are reset both
 * before and after each case.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/language/Language.h"
#include "services/window/AdTipWindow.h"
#include "support/FrameDriver.h"

using services::AdTipWindow;
using testing_support::RunFrames;
using testing_support::RunSeconds;

namespace {

// A canvas with two panels and the ad tip window built first, inactive, as the scene builds it.
class AdTipWindowTest : public ::testing::Test {
protected:
    AdTipWindowTest() {
        engine::Log::SetEcho(false);
        engine::SystemLanguage::SetOverride("en");
        services::Language::Unload();
        engine::Tweens::Install(world);
        canvas = &world.CreateObject("Canvas");
        tip = &world.CreateObject("AdTipWindow", &canvas->transform());
        // Inactive before the component is attached, so each case picks the moment of opening by
        // activating it.
        tip->SetActive(false);
        // The tip starts at sibling index 0 with these panels at 1 and 2, so finding it at 2 after
        // opening proves that it was moved to the end.
        world.CreateObject("EndPanel", &canvas->transform());
        world.CreateObject("SetPanel", &canvas->transform());
        body = &world.CreateObject("window", &tip->transform());
        auto& title = world.CreateObject("Title", &body->transform()).AddComponent<engine::Text>();
        title.text = "Notice";
        desc = &world.CreateObject("Desc", &body->transform()).AddComponent<engine::Text>();
        auto& close = world.CreateObject("CloseBtn", &body->transform());
        closeButton = &close.AddComponent<engine::Button>();
        // SetWidgets is not handed this Text, yet opening has to fill it in.
        closeCaption = &close.AddComponent<engine::Text>();
        window = &tip->AddComponent<AdTipWindow>();
        window->SetWidgets(&title, desc, closeButton);
    }
    ~AdTipWindowTest() override {
        engine::SystemLanguage::ClearOverride();
        services::Language::Unload();
    }
    float BodyScale() const { return body->transform().localScale().x; }

    engine::World world;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* tip = nullptr;
    engine::SceneObject* body = nullptr;
    engine::Text* desc = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* closeCaption = nullptr;
    AdTipWindow* window = nullptr;
};

TEST_F(AdTipWindowTest, OpensAboveTheOtherPanelsWithLocalisedTexts) {
    tip->SetActive(true);
    RunFrames(world, 1);
    EXPECT_EQ(tip->transform().GetSiblingIndex(), 2u) << "drawn above the open panels";
    EXPECT_EQ(desc->text, services::Language::GetNativeLanguage("AdTip")) << "body text";
    // The comparison above would also pass with two empty strings; this rules that out.
    EXPECT_FALSE(desc->text.empty()) << "the shipped table has the notice";
    EXPECT_EQ(closeCaption->text, "Continue") << "the close button's caption";
    EXPECT_TRUE(window->isAniming) << "the opening plays";
}

TEST_F(AdTipWindowTest, CloseButtonDeactivatesAndTheClosingRunsUnseen) {
    tip->SetActive(true);
    // Half a second outlasts the opening, so the click meets an idle window.
    RunSeconds(world, 0.5);
    closeButton->onClick.Invoke();
    EXPECT_FALSE(tip->activeSelf()) << "the close button deactivates the window";
    EXPECT_TRUE(window->isClosing()) << "the closing animation runs while hidden";
    RunSeconds(world, 0.5);
    EXPECT_NEAR(BodyScale(), 0.0f, 1e-4f) << "and leaves the body at zero";
}

TEST_F(AdTipWindowTest, ReopenedBeforeTheClosingEndsItStandsOpenInFull) {
    tip->SetActive(true);
    RunSeconds(world, 0.5);
    tip->SetActive(false);
    // Only part of the closing has run by now, so the reopening has to take over from it.
    RunSeconds(world, 0.1);
    tip->SetActive(true);
    // This ends 0.6 s after the closing began, time enough for a closing still running beside the
    // opening to have shrunk the body to zero.
    RunSeconds(world, 0.5);
    EXPECT_NEAR(BodyScale(), 1.0f, 1e-4f) << "the body is visible, not left at scale zero";
    EXPECT_FALSE(window->isAniming) << "the window is idle and open";
}

}  // namespace
