// The shape of the state dump of a running cube game: its head, each object's path and world
// pose, activity in the hierarchy, components with what they describe, every preference and every
// log line with its level.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "cubegame/PlozarFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Examines the dump as a JSON value in memory, built from a cube game scene that has been running
// for a while. The ordered JSON type matters: it keeps members in the order they were added,
// whereas plain nlohmann::json sorts them by name and would hide a change of order.
class StateDumpShape : public cubegame_test::PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        // Clearing the log before Build keeps lines left by earlier tests out of this dump's log.
        engine::Log::Clear();
        Build();
        Seconds(1.5);  // the arrangement is in, the shooting cube waits
    }
    // The dumped object at that path, or null.
    static const Json* ObjectAt(const Json& dump, const std::string& path) {
        // The first match wins if paths repeat. The pointer leads into dump, so it is good only
        // while the caller's dump lives, and it has to be checked for null before use.
        for (const Json& o : dump["objects"])
            if (o.value("path", "") == path) return &o;
        return nullptr;
    }
    // Compares with a tolerance of 0.001, as the poses come from float arithmetic. A failed ASSERT
    // leaves this helper but not the test that called it; the size check comes first so that no
    // index runs past the array.
    static void ExpectVector(const Json& actual, std::initializer_list<double> expected,
                             const std::string& what) {
        ASSERT_TRUE(actual.is_array()) << what << " is an array";
        ASSERT_EQ(actual.size(), expected.size()) << what << " has its components";
        std::size_t i = 0;
        for (double e : expected) {
            EXPECT_NEAR(actual[i].get<double>(), e, 1e-3) << what << " component " << i;
            ++i;
        }
    }
};

TEST_F(StateDumpShape, TheHeadNamesTheSceneFrameAndTime) {
    const Json dump = app::BuildStateDump(world, prefs);
    EXPECT_EQ(dump.value("scene", ""), app::kPlozarScene) << "the active scene";
    // A fallback of -1 lies outside what a frame count or game time can be, so a missing member
    // shows up as a failed comparison.
    EXPECT_EQ(dump.value("frame", -1), world.time().frameCount) << "the frame count";
    EXPECT_NEAR(dump.value("time", -1.0), world.time().time, 1e-3) << "the game time";
    std::vector<std::string> keys;
    for (auto it = dump.begin(); it != dump.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"scene", "frame", "time", "objects", "preferences", "log"}))
        << "the members, in order";
}

TEST_F(StateDumpShape, ObjectsCarryTheirPathAndWorldPose) {
    // A parent moved, turned and scaled, with a child offset in its frame.
    engine::SceneObject& parent = world.CreateObject("Holder");
    parent.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    parent.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    engine::SceneObject& child = world.CreateObject("Inner", &parent.transform());
    child.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    engine::SceneObject& hidden = world.CreateObject("Hidden", &parent.transform());
    engine::SceneObject& below = world.CreateObject("Below", &hidden.transform());
    // Below stays switched on itself and is inactive through its parent alone, which sets activity
    // in the hierarchy apart from an object's own switch.
    hidden.SetActive(false);
    (void)below;

    const Json dump = app::BuildStateDump(world, prefs);
    const Json* inner = ObjectAt(dump, "Holder/Inner");
    ASSERT_NE(inner, nullptr) << "the path joins the names from the root with /";
    EXPECT_EQ(inner->value("name", ""), "Inner") << "the object's own name";
    EXPECT_TRUE(inner->value("active", false)) << "active in the hierarchy";
    // (1, 0, 0) scaled by 2 and turned 90 degrees about y is (0, 0, -2), then moved by (1, 2, 3).
    ExpectVector((*inner)["position"], {1.0, 2.0, 1.0}, "world position");
    // A turn by 90 degrees about y is the quaternion with y = sin 45 and w = cos 45, both the root
    // of one half, about 0.707. The dump's order is x, y, z, w, while glm's usual constructor
    // takes w first.
    const float h = std::sqrt(0.5f);
    ExpectVector((*inner)["rotation"], {0.0, h, 0.0, h}, "world rotation x, y, z, w");
    ExpectVector((*inner)["scale"], {2.0, 2.0, 2.0}, "world scale");

    const Json* belowHidden = ObjectAt(dump, "Holder/Hidden/Below");
    ASSERT_NE(belowHidden, nullptr) << "objects under an inactive parent are dumped too";
    EXPECT_FALSE(belowHidden->value("active", true))
        << "an object whose parent is inactive is not active in the hierarchy";
}

TEST_F(StateDumpShape, ComponentsPreferencesAndLogLinesAreAllThere) {
    prefs->SetInt("Score", 120);
    prefs->SetString("Greeting", "hello");
    engine::Log::Warning("a warning for the dump");
    engine::Log::Error("an error for the dump");

    const Json dump = app::BuildStateDump(world, prefs);
    const cubegame::CubeItem* shooter = ShootingCube();
    ASSERT_NE(shooter, nullptr) << "a shooting cube waits";
    const Json* cube = ObjectAt(dump, shooter->gameObject().Path());
    ASSERT_NE(cube, nullptr) << "the waiting cube is dumped";
    bool listed = false;
    for (const Json& name : (*cube)["components"])
        listed = listed || name == "CubeItem";
    EXPECT_TRUE(listed) << "its components are listed by type name";
    // Checked before the member is read, because operator[] on a const JSON value has undefined
    // behaviour for a missing key.
    ASSERT_TRUE((*cube)["state"].contains("CubeItem")) << "the cube describes itself";
    EXPECT_EQ((*cube)["state"]["CubeItem"].value("numberIndex", -1), shooter->numberIndex)
        << "with its number index";
    EXPECT_EQ((*cube)["state"]["CubeItem"].value("cubeType", ""), "SHOOT") << "and its type";

    const Json& stored = dump["preferences"];
    EXPECT_EQ(stored.value("Score", 0), 120) << "an integer preference keeps its number";
    EXPECT_EQ(stored.value("Greeting", ""), "hello") << "a string preference keeps its text";

    const Json& log = dump["log"];
    // Without this, a log shorter than two lines would make the unsigned size() - 2 wrap around to
    // a huge index.
    ASSERT_GE(log.size(), 2u) << "every log line so far";
    const Json& last = log[log.size() - 1];
    // No frame runs between the two log calls and the dump, so they are its last lines, the
    // warning before the error.
    const Json& before = log[log.size() - 2];
    EXPECT_EQ(before.value("level", ""), "warning") << "a warning line's level";
    EXPECT_EQ(before.value("text", ""), "a warning for the dump");
    EXPECT_EQ(last.value("level", ""), "error") << "an error line's level";
    EXPECT_EQ(last.value("text", ""), "an error for the dump");
}

}  // namespace
