/*
 * Checks which component callbacks a World makes, how often and in what order, by having
 * components write each call into a journal while the test runs frames or switches objects on and
 * off. The journal is then compared as a whole list where order matters, or by counting single
 * entries where only the number does. Some tests change the scene from inside an Update, others
 * cover fixed steps, a throwing component and focus changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"

using engine::Component;
using engine::SceneObject;
using engine::World;
using testing_support::RunFrames;

namespace {

// Records every step it receives, tagged with its own label, into a shared journal.
struct Journal {
    std::vector<std::string> entries;
    // Joins the label and the step with a dot, so label "r" and step "Awake" give "r.Awake", the
    // form the expected lists use.
    void Add(const std::string& label, const char* step) { entries.push_back(label + "." + step); }
    // Counts whole entries that are equal, so asking for "b.Update" does not count
    // "b.FixedUpdate".
    int CountOf(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries)
            n += e == entry;
        return n;
    }
};

class Recorder : public Component {
public:
    // Keeps the address of the journal, not a copy, so the journal has to live longer than the
    // component, including the calls made while the world is torn down.
    Recorder(Journal& journal, std::string label) : _journal(&journal), _label(std::move(label)) {}
    void Awake() override { _journal->Add(_label, "Awake"); }
    void OnEnable() override { _journal->Add(_label, "OnEnable"); }
    void OnDisable() override { _journal->Add(_label, "OnDisable"); }
    void Start() override { _journal->Add(_label, "Start"); }
    void Update() override {
        _journal->Add(_label, "Update");
        // The callback runs from a copy because the tests set onUpdate to null as its first act.
        // Run directly, that would destroy the closure in mid-call, and the captured references it
        // uses next would go with it.
        if (onUpdate) {
            auto call = onUpdate;  // the callback may replace itself
            call(*this);
        }
    }
    void FixedUpdate() override { _journal->Add(_label, "FixedUpdate"); }
    void OnDestroy() override { _journal->Add(_label, "OnDestroy"); }
    // Empty unless a test sets it. It runs after the Update entry is written, so whatever it
    // triggers appears later in the journal.
    std::function<void(Recorder&)> onUpdate;

private:
    Journal* _journal;
    std::string _label;
};

// Keeps the entries that contain step, in their original order. This matches part of the text, so
// "Update" would also let "FixedUpdate" through.
std::vector<std::string> Filter(const std::vector<std::string>& all, const char* step) {
    std::vector<std::string> out;
    for (const auto& e : all) {
        if (e.find(step) != std::string::npos) out.push_back(e);
    }
    return out;
}

}  // namespace

struct LifecycleCase {
    const char* name;
    bool objectActive;                    // the object's own flag when the component is added
    bool activateAfterFrames;             // an inactive object activated after one frame
    std::vector<std::string> firstFrame;  // Awake/OnEnable/Start/Update of the first frame
    // googletest finds this function by argument lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, StepsRunInFrameOrder) {
    const LifecycleCase& tc = GetParam();
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    SceneObject& obj = world.CreateObject("Obj");
    // The flag is set before the component is added, so in the inactive case adding the component
    // must not call Awake.
    obj.SetActive(tc.objectActive);
    obj.AddComponent<Recorder>(journal, "r");
    RunFrames(world, 1);
    if (tc.activateAfterFrames) {
        EXPECT_TRUE(journal.entries.empty()) << "an inactive object's component must wait";
        // Activation should bring Awake and OnEnable, and the frame after it Start and Update, so
        // this case ends with the same four entries as the active one.
        obj.SetActive(true);
        RunFrames(world, 1);
    }
    std::vector<std::string> expected = tc.firstFrame;
    // The whole journal is compared, so an extra or repeated step fails as well as a missing one.
    EXPECT_EQ(journal.entries, expected) << "the steps of the first frame: " << tc.name;
}

// The last argument names the tests, because googletest accepts no spaces in a test name and the
// cases' own names have them. The two names differ through objectActive alone, so a further case
// needs another way to keep them unique.
INSTANTIATE_TEST_SUITE_P(
    Core, LifecycleOrder,
    ::testing::Values(LifecycleCase{"active object",
                                    true,
                                    false,
                                    {"r.Awake", "r.OnEnable", "r.Start", "r.Update"}},
                      LifecycleCase{"inactive object activated later",
                                    false,
                                    true,
                                    {"r.Awake", "r.OnEnable", "r.Start", "r.Update"}}),
    [](const auto& info) { return std::string(info.param.objectActive ? "Active" : "Inactive"); });

TEST(Lifecycle, ActivatingAParentWakesTheSubtreeInOrder) {
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    SceneObject& root = world.CreateObject("Root");
    // The root is switched off before anything is added, so all four recorders join an inactive
    // hierarchy and have to stay silent.
    root.SetActive(false);
    SceneObject& child = world.CreateObject("Child", &root.transform());
    SceneObject& grandchild = world.CreateObject("Grandchild", &child.transform());
    SceneObject& hidden = world.CreateObject("Hidden", &root.transform());
    hidden.SetActive(false);
    root.AddComponent<Recorder>(journal, "root");
    child.AddComponent<Recorder>(journal, "child");
    grandchild.AddComponent<Recorder>(journal, "grand");
    hidden.AddComponent<Recorder>(journal, "hidden");
    EXPECT_FALSE(child.activeInHierarchy()) << "a child under an inactive parent is inactive";

    root.SetActive(true);
    // The journal has not been cleared since the start, so this also proves that nothing was
    // called before the activation. Awake and OnEnable come in pairs, object by object, and within
    // SetActive itself: no frame has run, hence no Start.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                        "child.OnEnable", "grand.Awake", "grand.OnEnable"}))
        << "activation walks the subtree depth first, skipping objects inactive themselves";

    // Cleared so that the next comparison sees the deactivation alone.
    journal.entries.clear();
    root.SetActive(false);
    EXPECT_EQ(Filter(journal.entries, "OnDisable"),
              (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "grand.OnDisable"}))
        << "deactivation disables the subtree from the top down";
    journal.entries.clear();
    RunFrames(world, 1);
    EXPECT_TRUE(journal.entries.empty()) << "nothing runs under an inactive parent";
}

TEST(Lifecycle, DeactivationDuringUpdateStopsLaterSteps) {
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    // The order of creation matters: a updates before b, so its callback can switch b off while
    // b's Update of the same frame is still to come.
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    auto& ra = a.AddComponent<Recorder>(journal, "a");
    b.AddComponent<Recorder>(journal, "b");
    ra.onUpdate = [&](Recorder& self) {
        // Clears itself so that it acts in the first frame alone; otherwise b would be switched
        // off again in the second frame, before it could update.
        self.onUpdate = nullptr;
        b.SetActive(false);
    };
    RunFrames(world, 1);
    EXPECT_EQ(journal.CountOf("b.Update"), 0) << "b was deactivated before its Update";
    EXPECT_EQ(journal.CountOf("b.OnDisable"), 1) << "b hears it was disabled";
    b.SetActive(true);
    RunFrames(world, 1);
    EXPECT_EQ(journal.CountOf("b.Start"), 1) << "Start runs once, whenever it first can";
    EXPECT_EQ(journal.CountOf("b.Awake"), 1) << "Awake runs once";
    // The first OnEnable came when the component was added to the active object, the second when b
    // was switched on again.
    EXPECT_EQ(journal.CountOf("b.OnEnable"), 2) << "OnEnable runs at each activation";
    EXPECT_EQ(journal.CountOf("b.Update"), 1) << "b updates once it is active again";
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    SceneObject& a = world.CreateObject("A");
    auto& ra = a.AddComponent<Recorder>(journal, "a");
    ra.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        // Adds to the very object whose component is updating, so the world has to cope with a
        // component list that grows during the frame. The callback has cleared itself first, or
        // the second frame would add another "late" and spoil the counts.
        self.gameObject().AddComponent<Recorder>(journal, "late");
    };
    RunFrames(world, 1);
    EXPECT_EQ(journal.CountOf("late.Awake"), 1) << "Awake and OnEnable run at once";
    EXPECT_EQ(journal.CountOf("late.OnEnable"), 1) << "OnEnable runs at once";
    EXPECT_EQ(journal.CountOf("late.Start"), 0) << "Start waits for the next frame";
    EXPECT_EQ(journal.CountOf("late.Update"), 0) << "Update waits for the next frame";
    RunFrames(world, 1);
    EXPECT_EQ(journal.CountOf("late.Start"), 1) << "Start runs in the next frame";
    EXPECT_EQ(journal.CountOf("late.Update"), 1) << "Update runs in the next frame";
}

TEST(Lifecycle, DisabledComponentSkipsStartUntilEnabled) {
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    SceneObject& a = world.CreateObject("A");
    auto& r = a.AddComponent<Recorder>(journal, "r");
    // Awake and OnEnable have already run when the component was added, which is why disabling it
    // here calls OnDisable.
    r.SetEnabled(false);
    // Two frames show that Start is held back for as long as the component is disabled, not just
    // put off until the next frame.
    RunFrames(world, 2);
    EXPECT_EQ(journal.CountOf("r.Start"), 0) << "a disabled component does not start";
    EXPECT_EQ(journal.CountOf("r.OnDisable"), 1)
        << "disabling a component that was enabled on creation calls OnDisable";
    r.SetEnabled(true);
    RunFrames(world, 1);
    EXPECT_EQ(journal.CountOf("r.Start"), 1) << "Start runs once the component is enabled";
    EXPECT_EQ(journal.CountOf("r.Update"), 1) << "and it updates in that frame";
}

TEST(Lifecycle, FixedUpdateRunsFiftyTimesASecondAtSixtyFrames) {
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    world.CreateObject("A").AddComponent<Recorder>(journal, "r");
    // Sixty frames of 1/60 second make one second, which holds 50 fixed steps of 0.02. The
    // fiftieth falls due right at the end of the last frame, so time lost to rounding would show
    // as 49.
    RunFrames(world, 60);
    EXPECT_EQ(journal.CountOf("r.FixedUpdate"), 50) << "fixed steps in a second of 60 frames";
    EXPECT_EQ(journal.CountOf("r.Update"), 60) << "frames in a second";
    EXPECT_NEAR(world.time().time, 1.0, 1e-6) << "game time after 60 frames of a sixtieth";
}

TEST(Lifecycle, AFailingStepIsLoggedAndTheFrameGoesOn) {
    // The type's name is part of the log line expected below, so renaming this struct breaks the
    // test.
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    // Created before the good object, so an exception that escaped would end the frame before the
    // good component's Update.
    world.CreateObject("Bad").AddComponent<Thrower>();
    world.CreateObject("Good").AddComponent<Recorder>(journal, "good");
    engine::Log::Capture capture;
    RunFrames(world, 2);
    EXPECT_EQ(journal.CountOf("good.Update"), 2) << "a throwing component does not stop the others";
    // Two frames give two errors, so the component is called again after it has failed. This is an
    // assertion because the message below reads the first captured line, which has to exist.
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 2u) << "each failed Update is one error line";
    EXPECT_TRUE(capture.Contains("Thrower on 'Bad' failed in Update: boom"))
        << "the error line names the component, its object, the step and the cause: "
        << capture.lines()[0].text;
}

TEST(Lifecycle, FocusReachesActiveEnabledComponents) {
    struct Focus : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    World world;
    auto& on = world.CreateObject("On").AddComponent<Focus>();
    SceneObject& offObj = world.CreateObject("Off");
    auto& off = offObj.AddComponent<Focus>();
    // Switched off after the component was added, so the component has been enabled once and still
    // must not hear of focus.
    offObj.SetActive(false);
    // Sent without running a frame, so focus reaches a component even before its Start.
    world.SendApplicationFocus(false);
    world.SendApplicationFocus(true);
    EXPECT_EQ(on.seen, (std::vector<bool>{false, true}))
        << "active components hear each focus change in order";
    EXPECT_TRUE(off.seen.empty()) << "a component on an inactive object hears no focus change";
}

// Systems hear of focus after every component (so a store can keep what the components saved on
// focus loss), and once each even when they run in several phases.
TEST(Lifecycle, FocusReachesSystemsAfterComponentsOncePerSystem) {
    Journal journal;
    // Both components write the same label, so the journal shows how many of them heard the change
    // but not which one came first.
    struct FocusComponent : Component {
        Journal* journal = nullptr;
        void OnApplicationFocus(bool f) override {
            journal->Add("component", f ? "gained" : "lost");
        }
    };
    struct FocusSystem : engine::FrameSystem {
        FocusSystem(Journal& j, std::string l) : journal(&j), label(std::move(l)) {}
        Journal* journal;
        std::string label;
        void Run(World&, engine::FramePhase) override {}
        void OnApplicationFocus(World&, bool f) override {
            journal->Add(label, f ? "gained" : "lost");
        }
    };
    World world;
    FocusSystem early(journal, "twoPhases");
    FocusSystem late(journal, "draw");
    // The same system is added for two phases, and a plain walk over the phases would tell it
    // twice. It takes its place from the earlier phase, ahead of the system that only draws.
    world.AddSystem(engine::FramePhase::Input, early);
    world.AddSystem(engine::FramePhase::Draw, early);
    world.AddSystem(engine::FramePhase::Draw, late);
    world.CreateObject("A").AddComponent<FocusComponent>().journal = &journal;
    world.CreateObject("B").AddComponent<FocusComponent>().journal = &journal;
    world.SendApplicationFocus(false);
    world.SendApplicationFocus(true);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"component.lost", "component.lost", "twoPhases.lost",
                                        "draw.lost", "component.gained", "component.gained",
                                        "twoPhases.gained", "draw.gained"}))
        << "components first, then each system once, in phase order";
    // The systems are locals declared after the world, so they are destroyed before it; taking
    // them out first keeps the world from holding on to dead ones.
    world.RemoveSystem(early);
    world.RemoveSystem(late);
}
