/*
 * Steps a World through frames to check when destroyed objects and components disappear, what the
 * searches return meanwhile, and how transforms convert between local and world space. Destroying
 * an object marks it at once, but its removal waits for the end of the frame, so the tests look on
 * both sides of a RunFrames call. After that call a plain reference to a removed object is
 * dangling, so the tests ask Ref handles, counters and fresh searches instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "support/FrameDriver.h"

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine::World;
using testing_support::RunFrames;
using testing_support::RunSeconds;

namespace {

// The counter belongs to the test because the marker itself is gone when the count is read. Left
// null, the marker counts nothing and merely serves as a type to search for.
struct Marker : Component {
    int* destroyedCount = nullptr;
    void OnDestroy() override {
        if (destroyedCount) ++*destroyedCount;
    }
};

// Destroys the object named `target` in its Update, then checks what a search sees right after.
struct Destroyer : Component {
    std::string target;
    bool foundAfterDestroy = false;
    bool handleAliveAfterDestroy = false;
    bool markedAfterDestroy = false;
    // Acts once: clearing target at the end turns later calls into no-ops. Destroying from inside
    // Update puts the call in the middle of a frame, and reading obj afterwards relies on removal
    // being put off.
    void Update() override {
        if (target.empty()) return;
        SceneObject* obj = world().FindObject(target);
        if (!obj) return;
        Ref<SceneObject> handle(*obj);
        world().Destroy(*obj);
        // True only if the search by name and the search by type both still succeed.
        foundAfterDestroy =
            world().FindObject(target) != nullptr && world().FindObjectOfType<Marker>() != nullptr;
        handleAliveAfterDestroy = static_cast<bool>(handle);
        markedAfterDestroy = obj->IsDestroyed();
        target.clear();
    }
};

}  // namespace

TEST(Destroy, TakesEffectAtTheEndOfTheFrame) {
    World world;
    int destroyed = 0;
    SceneObject& victim = world.CreateObject("Victim");
    victim.AddComponent<Marker>().destroyedCount = &destroyed;
    SceneObject& child = world.CreateObject("Child", &victim.transform());
    child.AddComponent<Marker>().destroyedCount = &destroyed;
    // The handles are taken before the frame, while the object and the component exist; afterwards
    // they are the means of asking about them.
    Ref<SceneObject> childHandle(child);
    Ref<Marker> markerHandle(*victim.GetComponent<Marker>());
    // This reference may be read after the frame, since the destroyer's own object is not
    // destroyed.
    auto& destroyer = world.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.target = "Victim";

    RunFrames(world, 1);
    EXPECT_TRUE(destroyer.foundAfterDestroy) << "searches still see a marked object this frame";
    EXPECT_TRUE(destroyer.handleAliveAfterDestroy) << "a handle reads alive until removal";
    EXPECT_TRUE(destroyer.markedAfterDestroy)
        << "the object reads as destroyed the moment it is marked";
    // One call comes from the victim's marker and one from the child's, though the child was never
    // passed to Destroy.
    EXPECT_EQ(destroyed, 2) << "OnDestroy ran for the object and its child";
    EXPECT_FALSE(childHandle) << "children go with their parent";
    EXPECT_FALSE(markerHandle) << "component handles read as destroyed";
    EXPECT_EQ(markerHandle.get(), nullptr) << "a destroyed component's handle gives no pointer";
    EXPECT_EQ(world.FindObject("Victim"), nullptr) << "no search finds the object after the frame";
    EXPECT_EQ(world.objects().size(), 1u) << "only the destroyer is left in the world";
}

TEST(Destroy, DelayedDestroyWaitsForItsTime) {
    World world;
    SceneObject& obj = world.CreateObject("Later");
    Ref<SceneObject> handle(obj);
    world.Destroy(obj, 1.0f);
    // The checks fall at 0.95 and about 1.05 seconds, either side of the one-second delay, so the
    // rounding of a frame's length cannot change the result.
    RunSeconds(world, 0.95);
    EXPECT_TRUE(handle) << "not yet";
    EXPECT_FALSE(obj.IsDestroyed()) << "a delayed destroy does not mark the object before its time";
    RunSeconds(world, 0.1);
    EXPECT_FALSE(handle) << "gone after its second";
}

TEST(Destroy, DestroyingAComponentKeepsTheObject) {
    World world;
    int destroyed = 0;
    SceneObject& obj = world.CreateObject("Obj");
    auto& marker = obj.AddComponent<Marker>();
    marker.destroyedCount = &destroyed;
    Ref<Marker> handle(marker);
    world.Destroy(marker);
    // No frame has run yet. A destroyed component drops out of lookups at once, unlike a destroyed
    // object, which searches go on finding until the frame ends.
    EXPECT_EQ(obj.GetComponent<Marker>(), nullptr) << "a destroyed component is not looked up";
    EXPECT_TRUE(world.FindObjectsOfType<Marker>().empty()) << "nor found by a scene search";
    RunFrames(world, 1);
    EXPECT_EQ(destroyed, 1) << "OnDestroy ran once for the component";
    EXPECT_FALSE(handle) << "the component's handle reads as destroyed";
    EXPECT_NE(world.FindObject("Obj"), nullptr) << "the object stays when only its component goes";
}

TEST(Destroy, OnDestroyMayDestroyMore) {
    struct Chain : Component {
        Ref<SceneObject> next;
        void OnDestroy() override {
            // The handle is tested first because the chain has an end: an unset or dead next stops
            // it.
            if (next) world().Destroy(*next);
        }
    };
    World world;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    // The component goes on the first object alone, so b can be destroyed only through the
    // OnDestroy of a.
    a.AddComponent<Chain>().next = Ref<SceneObject>(b);
    Ref<SceneObject> hb(b);
    world.Destroy(a);
    // A single frame has to be enough: the removal pass must also take in objects that are marked
    // while it is running.
    RunFrames(world, 1);
    EXPECT_FALSE(hb) << "destroyed from OnDestroy in the same removal pass";
    EXPECT_TRUE(world.objects().empty()) << "both objects of the chain are gone";
}

TEST(Searches, WalkObjectsInCreationOrder) {
    World world;
    SceneObject& first = world.CreateObject("Same");
    first.AddComponent<Marker>();
    // The inactive object sits between the two others, so a search that wrongly included it would
    // return three markers with this one in second place.
    SceneObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    SceneObject& second = world.CreateObject("Same");
    second.AddComponent<Marker>();
    EXPECT_EQ(world.FindObject("Same"), &first) << "the first object of the name is found";
    EXPECT_EQ(world.FindObjectOfType<Marker>(), first.GetComponent<Marker>())
        << "the first object with the component is found";
    // Both active markers are expected in the order their objects were created: all[0] from first,
    // all[1] from second.
    const auto all = world.FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 2u) << "inactive objects are not searched";
    EXPECT_EQ(all[1], second.GetComponent<Marker>()) << "the later object comes second";
    EXPECT_EQ(world.FindObject("Hidden"), nullptr) << "a search by name skips inactive objects";
    EXPECT_EQ(world.FindByPath("Hidden"), &hidden) << "paths reach inactive objects";
}

// Every search still finds an object marked for destruction until the frame ends, and none finds
// it afterwards.
TEST(Searches, FindMarkedObjectsUntilTheEndOfTheFrame) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& victim = world.CreateObject("Victim", &root.transform());
    Marker& marker = victim.AddComponent<Marker>();
    world.Destroy(victim);
    ASSERT_TRUE(victim.IsDestroyed()) << "a destroyed object is marked at once";

    // Pairs a search's name with a check that runs it, so that a failure tells which search missed
    // the object. No frame may run before the checks, as they expect the marked object to be
    // present still.
    struct Case {
        const char* search;
        std::function<bool()> finds;
    };
    const Case cases[] = {
        {"FindObjectOfType", [&] { return world.FindObjectOfType<Marker>() == &marker; }},
        {"FindObjectsOfType",
         [&] { return world.FindObjectsOfType<Marker>() == std::vector<Marker*>{&marker}; }},
        {"ForEachObjectOfType",
         [&] {
             // Adds one for each visit to this marker, so the result is true only when the walk
             // reaches it exactly once; a skipped or repeated visit fails.
             int seen = 0;
             world.ForEachObjectOfType<Marker>([&](Marker& m) { seen += &m == &marker; });
             return seen == 1;
         }},
        {"FindObject by name", [&] { return world.FindObject("Victim") == &victim; }},
        {"FindObject by path", [&] { return world.FindObject("Root/Victim") == &victim; }},
        {"FindByPath", [&] { return world.FindByPath("Root/Victim") == &victim; }},
        {"SceneObject::Find", [&] { return root.Find("Victim") == &victim; }},
        {"GetComponentInChildren",
         [&] { return root.GetComponentInChildren<Marker>() == &marker; }},
        {"GetComponentsInChildren",
         [&] { return root.GetComponentsInChildren<Marker>() == std::vector<Marker*>{&marker}; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.finds()) << c.search << " finds the marked object before the frame ends";

    // Made from an object that is already marked. Once the frame has run, victim and marker may no
    // longer be used, so the checks below compare with null or test for emptiness.
    Ref<SceneObject> handle(victim);
    RunFrames(world, 1);
    ASSERT_FALSE(handle) << "removed at the end of the frame";
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr)
        << "no single search by type finds it after the frame";
    EXPECT_TRUE(world.FindObjectsOfType<Marker>().empty())
        << "no search of all by type finds it after the frame";
    EXPECT_EQ(world.FindObject("Victim"), nullptr) << "no search by name finds it after the frame";
    EXPECT_EQ(world.FindByPath("Root/Victim"), nullptr)
        << "no search by path finds it after the frame";
    EXPECT_EQ(root.Find("Victim"), nullptr) << "its parent's Find no longer sees it";
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr) << "and nothing finds it after";
}

TEST(Searches, ChildrenByNameAndPath) {
    World world;
    SceneObject& canvas = world.CreateObject("Canvas");
    SceneObject& panel = world.CreateObject("EndPanel", &canvas.transform());
    SceneObject& button = world.CreateObject("CloseBtn", &panel.transform());
    // Turns off the panel alone. The button keeps its own active flag but is inactive through its
    // parent, which is why the active search misses it while Find and FindByPath reach it.
    panel.SetActive(false);
    EXPECT_EQ(canvas.Find("EndPanel"), &panel)
        << "a child is found by its name under an inactive parent";
    EXPECT_EQ(canvas.Find("EndPanel/CloseBtn"), &button) << "a grandchild is found by its path";
    EXPECT_EQ(canvas.Find("CloseBtn"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(world.FindByPath("Canvas/EndPanel/CloseBtn"), &button)
        << "a path from the root reaches inactive objects";
    EXPECT_EQ(world.FindObject("Canvas/EndPanel/CloseBtn"), nullptr)
        << "an inactive object is not found by the active search";
    EXPECT_EQ(button.Path(), "Canvas/EndPanel/CloseBtn")
        << "an object's path names its parents from the root";
}

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    // With the parent at x = 10 and a scale of 2, keeping world x = 1 needs a local x of (1 - 10)
    // / 2 = -4.5, and keeping world scale 1 needs a local scale of 0.5.
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& obj = world.CreateObject("Obj");
    obj.transform().SetLocalPosition({1, 2, 3});
    obj.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(obj.transform().position().x, 1.0f, 1e-5f) << "the world position is kept";
    EXPECT_NEAR(obj.transform().localPosition().x, -4.5f, 1e-5f)
        << "the local position is worked out in the parent's scaled space";
    EXPECT_NEAR(obj.transform().lossyScale().x, 1.0f, 1e-5f) << "the world scale is kept";
    SceneObject& other = world.CreateObject("Other");
    other.transform().SetLocalPosition({1, 2, 3});
    // Without keeping the world pose, local x = 1 is read in the parent's space and gives 10 + 2 *
    // 1 = 12.
    other.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(other.transform().position().x, 12.0f, 1e-5f) << "local pose kept";
    // The object is already a child of parent, so this call would make parent its own ancestor;
    // SetParent refuses and returns false.
    EXPECT_FALSE(parent.transform().SetParent(&obj.transform())) << "no cycles";
}

TEST(Transform, EulerAnglesRoundTrip) {
    World world;
    SceneObject& obj = world.CreateObject("Obj");
    // Angles such as 270 and 350 have to come back as they were set, not as -90 and -10, since the
    // comparison is made number by number.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 270, 350}, {80, 10, 5}};
    for (const glm::vec3& e : cases) {
        obj.transform().SetEulerAngles(e);
        const glm::vec3 back = obj.transform().eulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], e[i], 1e-3f) << "axis " << i;
    }
    // The round trip alone would pass even if every rotation turned the wrong way; this pins down
    // the direction of a positive turn about y.
    obj.transform().SetEulerAngles({0, 90, 0});
    const glm::vec3 f = obj.transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f) << "a quarter turn about y faces +x";
}
