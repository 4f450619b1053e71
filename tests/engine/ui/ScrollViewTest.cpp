/*
 * Plays pointer drags on a horizontal scroll view and checks where its content ends up, during the
 * drag and after the release. Drag queues a press, a row of moves and a release with a frame after
 * each, so the view sees motion over time and can work out a velocity. A listener on the same
 * object logs the drag events and can stop the glide from inside the release. Position and
 * velocity carry over between drags within a test, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

using engine::ScrollView;
using testing_support::RunFrames;
using ui_test::UiScene;

namespace {

// Hears the drag events beside the scroll view; can stop its glide on release, as a list that
// snaps to its items does.
class DragListener : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Holds the events in the order they came. Nothing clears it, so it runs on over several drags
    // in one test.
    std::vector<std::string> events;
    bool stopOnRelease = false;
    void OnBeginDrag(const engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const engine::PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(const engine::PointerEventData&) override {
        events.push_back("end");
        // The result of GetComponent is used unchecked, so the listener must sit on an object that
        // has a ScrollView.
        if (stopOnRelease) gameObject().GetComponent<ScrollView>()->StopMovement();
    }
};

class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        auto& view = scene.Panel("Scroll", scene.root(), {0, 0}, {600, 200});
        view.gameObject().AddComponent<engine::RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollView>();
        scroll->vertical = false;
        auto& contentObj = scene.world.CreateObject("Content", &view.transform());
        content = &contentObj.AddComponent<engine::RectTransform>();
        // Anchor and pivot at the left middle make x = 0 the place where the content's left edge
        // meets the view's. With 2000 px of content in a 600 px view, 1400 px are left to scroll,
        // towards negative x.
        content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
        content->sizeDelta = {2000, 200};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        listener = &view.gameObject().AddComponent<DragListener>();
    }

    // Press at the view's centre, move left 20 px a frame for n frames, then release.
    void Drag(int frames) {
        // Half of the 540 x 960 screen, which is also the centre of the view.
        glm::vec2 p{270, 480};
        scene.input.QueuePointerDown(p);
        RunFrames(scene.world, 1);
        for (int i = 0; i < frames; ++i) {
            p.x -= 20;
            scene.input.QueuePointerMove(p);
            // A frame after each move keeps the moves apart, so the drag has a speed of 20 px a
            // frame.
            RunFrames(scene.world, 1);
        }
        scene.input.QueuePointerUp(p);
        RunFrames(scene.world, 1);
    }

    UiScene scene;
    ScrollView* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    DragListener* listener = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndEveryHandlerOnTheObjectHearsIt) {
    Drag(5);
    EXPECT_EQ(listener->events.front(), "begin") << "the drag starts past the threshold";
    EXPECT_EQ(listener->events.back(), "end") << "and ends with the release";
    // Five moves are made; asking for four leaves room for one spent on passing the drag
    // threshold.
    EXPECT_GE(std::count(listener->events.begin(), listener->events.end(), "drag"), 4)
        << "moves while dragging reach the neighbour component";
    // The pointer went 100 px left, so the bound allows for 20 px that the content did not follow.
    EXPECT_LT(content->anchoredPosition().x, -80.0f) << "the content followed the pointer";
    EXPECT_EQ(content->anchoredPosition().y, 0.0f) << "a horizontal view does not move vertically";
}

TEST_F(ScrollViewTest, InertiaGlidesOnUnlessStoppedOnRelease) {
    // Without limits no edge can brake the content or pull it back, so only inertia decides how
    // far it goes.
    scroll->movementType = ScrollView::MovementType::Unrestricted;
    Drag(6);
    const float released = content->anchoredPosition().x;
    EXPECT_LT(scroll->velocity().x, -100.0f) << "the drag left a velocity";
    RunFrames(scene.world, 30);
    EXPECT_LT(content->anchoredPosition().x, released - 50.0f) << "the content glides on";

    listener->stopOnRelease = true;
    Drag(6);
    // Drag's last frame has already delivered the release, so StopMovement has run by now and any
    // later change would be a glide.
    const float stopped = content->anchoredPosition().x;
    RunFrames(scene.world, 30);
    EXPECT_EQ(content->anchoredPosition().x, stopped) << "stopped on release, it stays put";
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f)) << "stopping on release leaves no velocity";
}

TEST_F(ScrollViewTest, ClampedStopsAtTheEdgeElasticSpringsBack) {
    // Dragging right from the start pulls the content's left edge into the view.
    for (auto type : {ScrollView::MovementType::Clamped, ScrollView::MovementType::Elastic}) {
        scroll->movementType = type;
        // Both types start from the same edge, whatever the round before left behind.
        content->SetAnchoredPosition({0, 0});
        glm::vec2 p{270, 480};
        scene.input.QueuePointerDown(p);
        RunFrames(scene.world, 1);
        for (int i = 0; i < 5; ++i) {
            // Five moves of 30 px take the pointer 150 px to the right, the distance the elastic
            // bound below refers to.
            p.x += 30;
            scene.input.QueuePointerMove(p);
            RunFrames(scene.world, 1);
        }
        // Read while the pointer is still down, because after the release the elastic type springs
        // back and the stretch is gone.
        const float during = content->anchoredPosition().x;
        scene.input.QueuePointerUp(p);
        RunFrames(scene.world, 60);
        if (type == ScrollView::MovementType::Clamped) {
            EXPECT_EQ(during, 0.0f) << "clamped: the edge never enters the view";
        } else {
            EXPECT_GT(during, 0.0f) << "elastic: the edge gives a little";
            EXPECT_LT(during, 150.0f) << "but less than the pointer moved";
        }
        // The half pixel of tolerance is for the spring, which may still be settling after 60
        // frames.
        EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f) << "back at the edge after release";
    }
}

TEST_F(ScrollViewTest, ButtonInsideIsClickedByATapButNotByADrag) {
    auto& item = scene.world.CreateObject("Item", &content->transform());
    auto& rt = item.AddComponent<engine::RectTransform>();
    // The view's left edge is at 270 - 300 = -30 on the screen, so 300 px into the content is x =
    // 270, right under the tap and the press of Drag.
    rt.Place({0, 0.5f}, {300, 0}, {200, 100});
    item.AddComponent<engine::Image>();
    int clicks = 0;
    item.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    scene.Click({270, 480});
    EXPECT_EQ(clicks, 1) << "a tap on an item clicks it";
    // Three moves end at x = 210, still over the 200 px wide item, so it is the drag and not a
    // release elsewhere that keeps the click away.
    Drag(3);
    EXPECT_EQ(clicks, 1) << "a drag that started on it scrolls instead";
    // The press was on a child of the content, yet the event reaches the listener on the view
    // above it.
    EXPECT_EQ(listener->events.front(), "begin") << "the drag went to the scroll view";
}

}  // namespace
