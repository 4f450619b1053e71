/*
 * Runs the stage through the whole scene: dealing a new board, restoring a saved one, saving it,
 * and the stage's merge sounds, score popup and merge lock. Saved text goes into the preferences
 * before the scene is built, because loading the scene is what decides between restoring and
 * dealing. After that the tests advance frame by frame at 60 a second and compare frame counts
 * with the expected times. What the stage writes is read back through a separate Memento on the
 * same preferences. The waiting cube is left out wherever restored or saved cubes are counted.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "PlozarFixture.h"
#include "cubegame/InitItems.h"
#include "cubegame/Memento.h"
#include "cubegame/SaveText.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/GameToSystem.h"
#include "services/common/Common.h"

using cubegame::CubeType;
using cubegame_test::PlozarFixture;

namespace {

// Scores, indices, positions and rotations are all held as text, and colours as two hex digits per
// channel. Index 4 is a 32 and index 2 an 8.
const char* kSavedGame =
    "{\"score\":\"96\", \"cubesInfo\":[ "
    "{\"position\":\"(1.3, 1.2, 20.0)\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", "
    "\"cubeIndex\":\"4\"}, "
    "{\"position\":\"(-2.5, 1.2, 24.5)\", \"rotation\":\"(0.0, 0.7, 0.0, 0.7)\", "
    "\"cubeIndex\":\"2\"} ], "
    "\"bgColor\":\"336699FF\", \"wallColor\":\"CC8844FF\"}";

}  // namespace

TEST_F(PlozarFixture, NewGameDropsTheArrangementInThenMakesTheShootingCube) {
    Build();
    Frames(1);
    auto* arrangement = world.FindObjectOfType<cubegame::InitItems>();
    ASSERT_NE(arrangement, nullptr) << "a new game deals an opening arrangement";
    EXPECT_TRUE(arrangement->isShowing) << "the arrangement's entrance plays at the start";
    // The number of items varies, so the times below are computed from n.
    const int n = static_cast<int>(arrangement->items.size());
    ASSERT_GE(n, 4) << "the arrangement has at least four cubes";
    ASSERT_LE(n, 8) << "the arrangement has at most eight cubes";
    EXPECT_GT(arrangement->items[0]->transform().position().y, 15.0f)
        << "before anything is drawn every item hangs 20 units up";
    EXPECT_EQ(ShootingCube(), nullptr) << "no shooting cube during the entrance";

    // Thuds at i * 0.1 + 0.2 s; the completion and the shooting cube at n * 0.1 s.
    std::vector<int> thudFrames;
    int shootFrame = -1;
    // One frame has already run, so counting from 2 keeps frame / 60 equal to the time since the
    // start. The last thud of eight items comes at 7 * 0.1 + 0.2 = 0.9 s, frame 54, well before
    // frame 90.
    for (int frame = 2; frame <= 90; ++frame) {
        const int before = SoundsNamed("BoxHit2");
        Frames(1);
        // This notes a frame once even if several thuds fell in it. Thuds are 0.1 s or 6 frames
        // apart, so each gets its own entry and the count below can equal n.
        if (SoundsNamed("BoxHit2") > before) thudFrames.push_back(frame);
        if (shootFrame < 0 && ShootingCube()) shootFrame = frame;
    }
    ASSERT_EQ(static_cast<int>(thudFrames.size()), n) << "one thud per item";
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(thudFrames[static_cast<std::size_t>(i)] / 60.0, i * 0.1 + 0.2, 1.5 / 60.0)
            << "thud of item " << i;
    // The completion does not wait for the last thud. With four items it comes at 0.4 s, while the
    // fourth item thuds at 0.5 s.
    EXPECT_NEAR(shootFrame / 60.0, n * 0.1, 1.5 / 60.0)
        << "the shooting cube comes with the completion";
    EXPECT_FALSE(arrangement->isShowing) << "the entrance is over";
    for (const auto& item : arrangement->items) {
        EXPECT_FALSE(item->GetComponent<engine::RigidBody>()->isKinematic())
            << "the physics takes over at the end";
    }
    // The cubes are in the hands of the physics now and get two seconds to come to rest before
    // their places are checked.
    Seconds(2.0);
    const glm::vec3 launch = world.FindObject("ItemPos")->transform().position();
    auto* shooter = ShootingCube();
    ASSERT_NE(shooter, nullptr) << "a shooting cube exists after the entrance";
    EXPECT_NEAR(shooter->transform().position().z, launch.z, 0.1f) << "it waits on the launch line";
    EXPECT_TRUE(shooter->aimSprite->activeSelf()) << "the waiting cube shows its aim";
    for (const auto& item : arrangement->items) {
        const glm::vec3 p = item->transform().position();
        EXPECT_NEAR(p.y, 1.25f, 0.1f) << "arrangement cubes rest on the floor";
        EXPECT_GT(p.z, 21.0f) << "in the deep part of the box";
        EXPECT_LT(std::fabs(p.x), 6.0f) << "inside the walls";
    }
}

// Each cube of the opening arrangement thuds with a 1 ms vibration, only while vibration is on.
TEST_F(PlozarFixture, TheOpeningVibratesPerThudOnlyWhileVibrationIsOn) {
    Build();
    for (const bool on : {true, false}) {
        // The switch is static and outlives the world, so it is set back to on at the end for the
        // tests that follow.
        services::Common::isVibration = on;
        // The first pass uses the arrangement dealt by Build. By the second pass those cubes have
        // landed, so a new game is needed for new thuds. The frame after it also removes the old
        // arrangement, so the search finds the new one.
        if (!on) stage().ReloadGame();
        Frames(1);  // the entrance starts; its first thud is 0.2 s away
        const auto* arrangement = world.FindObjectOfType<cubegame::InitItems>();
        ASSERT_NE(arrangement, nullptr) << "each pass deals an opening arrangement";
        const int thuds = static_cast<int>(arrangement->items.size());
        ASSERT_GT(thuds, 0) << "the arrangement has cubes to thud";
        // The counter is a running total, so the difference over the 1.5 s is compared.
        const int before = platform::GameToSystem::vibrationCount();
        Seconds(1.5);
        EXPECT_EQ(platform::GameToSystem::vibrationCount() - before, on ? thuds : 0)
            << "switch " << on;
    }
    services::Common::isVibration = true;
}

TEST_F(PlozarFixture, RestoredGameBringsBackScoreCubesAndColours) {
    // This has to come before Build, since the stage looks for a saved game when the scene loads.
    prefs->SetString("Memento", kSavedGame);
    Build();
    // The displayed score climbs to its value over time, so it is read after a second.
    Seconds(1.0);
    EXPECT_EQ(world.FindObjectOfType<cubegame::InitItems>(), nullptr) << "no opening animation";
    EXPECT_EQ(ui().GetCurrentScore(), 96) << "the score counted up to the saved one";
    EXPECT_TRUE(world.FindByPath("Canvas/TipText")->activeSelf()) << "the start tip shows";

    std::vector<cubegame::CubeItem*> restored;
    // The waiting cube is made new and is not one of the saved records, so it is left out of the
    // count.
    for (auto* c : LiveCubes())
        if (c->cubeType() != CubeType::SHOOT) restored.push_back(c);
    ASSERT_EQ(restored.size(), 2u) << "both saved cubes come back";
    EXPECT_EQ(restored[0]->numberIndex, 4) << "the first record's index";
    EXPECT_EQ(restored[0]->gameObject().name(), "32")
        << "the restored cube is named after its number";
    EXPECT_NEAR(restored[0]->transform().position().x, 1.3f, 0.05f) << "the first record's x";
    EXPECT_NEAR(restored[1]->transform().position().z, 24.5f, 0.05f) << "the second record's z";
    EXPECT_EQ(restored[1]->numberIndex, 2) << "the second record's index";
    // "(0.0, 0.7, 0.0, 0.7)" is x, y, z, w: a quarter turn about y, nothing else.
    const glm::quat turned = restored[1]->transform().rotation();
    // A quarter turn about y has y and w both at 0.707, which the save rounds to 0.7.
    const glm::quat quarterAboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The absolute value is used because a quaternion and its negative are the same rotation. Had
    // the text been read as w, x, y, z, the parts 0.7 would land on x and z and the product would
    // be 0.
    EXPECT_GT(std::fabs(glm::dot(turned, quarterAboutY)), 0.999f)
        << "restored rotation (w, x, y, z) = (" << turned.w << ", " << turned.x << ", " << turned.y
        << ", " << turned.z << ")";
    const glm::quat upright = restored[0]->transform().rotation();
    EXPECT_GT(std::fabs(upright.w), 0.999f) << "(0.0, 0.0, 0.0, 1.0) is no turn at all";

    auto* shooter = ShootingCube();
    ASSERT_NE(shooter, nullptr) << "a restored board gets a new shooting cube";
    EXPECT_LE(shooter->numberIndex, 3) << "drawn afresh from the board's largest index 4";

    // CC is 204, so red is 204 / 255 = 0.8. For the background the third pair, 99, gives a blue of
    // 0.6.
    const glm::vec4 wall = world.FindObject("Wall")->GetComponent<engine::MeshRenderer>()->color;
    EXPECT_NEAR(wall.r, 0xCC / 255.0f, 1e-3f) << "the saved wall colour";
    const glm::vec4 bg = world.FindObjectOfType<engine::Camera>()->backgroundColor;
    EXPECT_NEAR(bg.b, 0x99 / 255.0f, 1e-3f) << "the saved background colour";
    // The saved cubes are a 32 and an 8, and the waiting cube has index 3 at most, a 16, so it
    // cannot raise the maximum.
    EXPECT_EQ(stage().number, 32) << "the highest number present at the start";
}

TEST_F(PlozarFixture, CorruptedCubeRecordsAreSkippedWithALine) {
    // The five bad records are a bare number in place of an object, a position that is not a
    // number, a rotation with three parts, a negative index and an index that is no number. The
    // sixth is good and comes last, so it also shows that reading goes on after a bad one.
    prefs->SetString("Memento",
                     "{\"score\":\"5\", \"cubesInfo\":[ 7, "
                     "{\"position\":\"(nan, 1.2, 20.0)\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", "
                     "\"cubeIndex\":\"1\"}, "
                     "{\"position\":\"(1.0, 1.2, 20.0)\", \"rotation\":\"(0.0, 0.0, 0.0)\", "
                     "\"cubeIndex\":\"1\"}, "
                     "{\"position\":\"(1.0, 1.2, 20.0)\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", "
                     "\"cubeIndex\":\"-3\"}, "
                     "{\"position\":\"(1.0, 1.2, 20.0)\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", "
                     "\"cubeIndex\":\"x\"}, "
                     "{\"position\":\"(2.0, 1.2, 22.0)\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", "
                     "\"cubeIndex\":\"1\"} ], "
                     "\"bgColor\":\"336699FF\", \"wallColor\":\"CC8844FF\"}");
    // The capture has to exist before the scene loads, because the lines are written during the
    // restore.
    engine::Log::Capture capture;
    Build();
    Frames(2);
    EXPECT_EQ(capture.CountContaining("skipped"), 5u) << "one line per bad record";
    int resting = 0;
    for (auto* c : LiveCubes())
        resting += c->cubeType() == CubeType::SHOOT ? 0 : 1;
    EXPECT_EQ(resting, 1) << "only the good record becomes a cube";
    EXPECT_NE(ShootingCube(), nullptr) << "a shooting cube is made besides the good record";
}

namespace {

std::string SavedGameOf(const std::vector<std::string>& records) {
    std::string cubes;
    for (const std::string& r : records)
        cubes += (cubes.empty() ? "" : ", ") + r;
    return "{\"score\":\"5\", \"cubesInfo\":[ " + cubes +
           " ], \"bgColor\":\"336699FF\", \"wallColor\":\"CC8844FF\"}";
}

// The index is inserted as it is given, without added quotes, so a caller can write it as text or
// as a bare JSON number.
std::string CubeRecordAt(float x, float z, const std::string& cubeIndex) {
    return "{\"position\":\"" + cubegame::VectorText({x, 1.25f, z}) +
           "\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", \"cubeIndex\":" + cubeIndex + "}";
}

}  // namespace

// An index past the table, however large and however written, restores as the table's last kind:
// two such cubes then merge into last + 1, where an index kept as saved would overflow.
TEST_F(PlozarFixture, SavedIndicesPastTheTableRestoreAsItsLastKind) {
    // The list has the largest 32-bit int as text and as a number, a text too long for 64 bits,
    // the largest unsigned 64-bit value, a floating-point number far beyond any integer type, and
    // 16 as a plain small case.
    const std::vector<std::string> indices = {
        "\"2147483647\"",       "2147483647", "\"99999999999999999999999999\"",
        "18446744073709551615", "1e300",      "\"16\""};
    for (const std::string& index : indices) {
        SCOPED_TRACE("cubeIndex " + index);
        // Each index gets a new world, so cubes merged in one pass cannot be counted in the next.
        // The fixture's own world stays without a scene here.
        engine::World fresh;
        engine::Input::Install(fresh);
        fresh.EmplaceService<engine::Preferences>().SetString(
            "Memento",
            SavedGameOf({CubeRecordAt(-1.1f, 20.0f, index), CubeRecordAt(1.1f, 20.0f, index)}));
        engine::Audio::Install(fresh);
        fresh.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        engine::Log::Capture capture;
        fresh.LoadSceneNow(app::kPlozarScene);
        // One frame is enough to see the restored pair while there are still two of them.
        testing_support::RunFrames(fresh, 1);
        const auto& table = cubegame::UIManager::instance->cubeAttributes;
        const int last = static_cast<int>(table.size()) - 1;
        int restored = 0;
        for (auto* c : fresh.FindObjectsOfType<cubegame::CubeItem>()) {
            if (c->cubeType() == CubeType::SHOOT) continue;
            ++restored;
            EXPECT_EQ(c->numberIndex, last) << "limited to the table's last index";
            EXPECT_EQ(c->gameObject().name(), table.back().name)
                << "the restored cube is named after the table's last kind";
        }
        EXPECT_EQ(restored, 2) << "both records restore";
        EXPECT_EQ(capture.CountContaining("skipped"), 0u)
            << "an index past the table is no bad record";
        // The two overlap: their first contact merges them.
        testing_support::RunFrames(fresh, 30);
        int merged = 0;
        for (auto* c : fresh.FindObjectsOfType<cubegame::CubeItem>()) {
            // The parents of the merge may still be listed although marked for destruction, so
            // they are passed over.
            if (c->IsDestroyed() || c->cubeType() == CubeType::SHOOT) continue;
            ++merged;
            // The index itself may go one past the table, while the name is still that of the last
            // entry.
            EXPECT_EQ(c->numberIndex, last + 1) << "two last kinds merge into the next index";
            EXPECT_EQ(c->gameObject().name(), table.back().name)
                << "the lookup keeps the last kind";
        }
        EXPECT_EQ(merged, 1) << "the two made one";
    }
}

// A saved game is read for a bounded number of cubes; the rest are named in one line.
TEST_F(PlozarFixture, ASavedGameRestoresAtMostItsCapOfCubes) {
    const std::size_t cap = cubegame::Stage::kMaxRestoredCubes;
    std::vector<std::string> records;
    // Rows hold 40 records. Record 41, for example, stands at x -57, z 9 and has index 1. Records
    // one above the other are of the same kind, so it is the spacing that keeps them from merging.
    for (std::size_t i = 0; i < cap + 7; ++i) {
        // A grid three units apart, kinds alternating: nothing touches or merges.
        records.push_back(CubeRecordAt(3.0f * static_cast<float>(i % 40) - 60.0f,
                                       6.0f + 3.0f * static_cast<float>(i / 40),
                                       "\"" + std::to_string(i % 2) + "\""));
    }
    prefs->SetString("Memento", SavedGameOf(records));
    engine::Log::Capture capture;
    Build();
    Frames(1);
    std::size_t restored = 0;
    for (auto* c : LiveCubes())
        restored += c->cubeType() == CubeType::SHOOT ? 0 : 1;
    EXPECT_EQ(restored, cap) << "only the cap of cubes is restored";
    // All warnings are counted here and not just those with a certain text, so one line per record
    // left out would fail the test.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << "one line for all that is left";
    EXPECT_TRUE(
        capture.Contains("7 cube records past the first " + std::to_string(cap) + " skipped"))
        << "the line names the count left out and the cap";
    EXPECT_NE(ShootingCube(), nullptr) << "a shooting cube is made besides the restored ones";
}

TEST_F(PlozarFixture, GarbageSavesStartANewGame) {
    // The three texts fail in different ways: no JSON at all, valid JSON that is not an object,
    // and an object that breaks off in the middle.
    const std::string texts[] = {"garbage", "[1, 2]", "{\"score\":\"1\", \"cubesInfo\":[ {"};
    for (const std::string& text : texts) {
        engine::World fresh;
        engine::Input::Install(fresh);
        auto& p = fresh.EmplaceService<engine::Preferences>();
        p.SetString("Memento", text);
        engine::Audio::Install(fresh);
        fresh.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
        fresh.LoadSceneNow(app::kPlozarScene);
        testing_support::RunFrames(fresh, 2);
        // An opening arrangement is the sign of a new game, since a restored one has none.
        EXPECT_NE(fresh.FindObjectOfType<cubegame::InitItems>(), nullptr) << text;
    }
}

TEST_F(PlozarFixture, FocusLossSavesTheBoardButNotTheWaitingCube) {
    Build();
    Seconds(2.0);
    world.SendApplicationFocus(false);
    const std::string saved = prefs->GetString("Memento");
    ASSERT_FALSE(saved.empty()) << "focus loss writes the game";
    // A second Memento reads the stored text itself, so the check does not rely on anything the
    // stage keeps in memory. The calls go in this order: GetStageInfo reads, ReloadStageInfo
    // follows, and then the cubes are asked for.
    cubegame::Memento memento(*prefs);
    ASSERT_TRUE(memento.GetStageInfo()) << "the written game reads back";
    memento.ReloadStageInfo();
    const auto* arrangement = world.FindObjectOfType<cubegame::InitItems>();
    EXPECT_EQ(memento.GetCubesInfo().size(), arrangement->items.size())
        << "every resting cube, and not the one on the launch line";
}

TEST_F(PlozarFixture, ASavedCubeRecordHoldsItsWorldPoseAndIndex) {
    Build();
    Frames(1);
    // The unusual depth tells this cube from those of the arrangement. It is saved with one
    // decimal, so -12.34 becomes -12.3.
    cubegame::CubeItem& cube = Place(3, {2.0f, 1.2f, -12.34f});
    // w, x, y, z: four different components, so any other order shows.
    const glm::quat q = glm::normalize(glm::quat(0.5f, 0.1f, 0.8f, -0.3f));
    cube.transform().SetRotation(q);
    // Saving follows at once, with no frame in which the physics could move or turn the cube.
    stage().SaveGame();
    cubegame::Memento memento(*prefs);
    ASSERT_TRUE(memento.GetStageInfo()) << "the game was written";
    memento.ReloadStageInfo();
    const nlohmann::ordered_json* record = nullptr;
    for (const auto& r : memento.GetCubesInfo())
        if (r && (*r)["position"] == "(2.0, 1.2, -12.3)") record = &*r;
    ASSERT_NE(record, nullptr) << "the placed cube is saved at its world position";
    EXPECT_EQ((*record)["rotation"], "(0.1, 0.8, -0.3, 0.5)")
        << "the rotation is written x, y, z, w";
    EXPECT_EQ((*record)["cubeIndex"], "3") << "the saved cube index";
}

TEST_F(PlozarFixture, SavingWithOnlyTheWaitingCubeWritesNothing) {
    // A saved game with an empty list is still a saved game, so no arrangement is dealt and the
    // waiting cube is alone.
    prefs->SetString("Memento",
                     "{\"score\":\"0\", \"cubesInfo\":[  ], \"bgColor\":\"336699FF\", "
                     "\"wallColor\":\"CC8844FF\"}");
    Build();
    Frames(2);
    ASSERT_EQ(LiveCubes().size(), 1u) << "an empty board restores to just a shooting cube";
    // The marker replaces the stored text after loading, so any write by SaveGame would show.
    prefs->SetString("Memento", "kept");
    stage().SaveGame();
    EXPECT_EQ(prefs->GetString("Memento"), "kept") << "the stored game stays as it was";
}

TEST_F(PlozarFixture, NewGameCountsTheOldBoardInTheHighestNumber) {
    Build();
    Seconds(1.5);
    // Index 6 is a 128, higher than anything the new arrangement is expected to hold.
    Place(6, {0.0f, 1.25f, 15.0f});
    Frames(1);
    stage().ReloadGame();
    EXPECT_EQ(stage().number, 128)
        << "the old board is removed only at the end of the frame, so its 128 still counts";
    Frames(1);
    // The number is not compared until it has been worked out again, now that the frame has
    // removed the old cubes.
    stage().UpdateHightScore();
    EXPECT_LT(stage().number, 128) << "once it is gone only the new arrangement counts";
}

TEST_F(PlozarFixture, MergeSoundCounterWrapsFromNineToOne) {
    Build();
    Frames(1);
    std::vector<std::string> played;
    // Eleven steps pass the wrap at ten and show that counting goes on from 1 to 2 afterwards.
    for (int i = 0; i < 11; ++i) {
        // Clearing before each step leaves just that step's sounds, so a second sound in one step
        // would lengthen the list and fail the comparison.
        sound->ClearHistory();
        stage().SetMergeIndex(stage().mergeIndex() + 1);
        for (const auto& r : sound->history())
            played.push_back(r.clip);
    }
    const std::vector<std::string> expected = {"ComboHit1", "ComboHit2", "ComboHit3", "ComboHit4",
                                               "ComboHit5", "ComboHit6", "ComboHit7", "ComboHit8",
                                               "ComboHit9", "ComboHit1", "ComboHit2"};
    EXPECT_EQ(played, expected) << "the tenth merge plays suffix 1 again, never 10";
}

TEST_F(PlozarFixture, ScorePopupFollowsItsFixedPathAndIsGone) {
    Build();
    Frames(1);
    stage().InstantiateScore({0, 3, 10}, "Number/8", {1, 0, 0, 1});
    engine::SceneObject* popup = world.FindObject("ScorePop(Clone)");
    ASSERT_NE(popup, nullptr) << "the popup is made";
    // The Ref turns false when the popup is destroyed, so it can be tested after the object has
    // gone.
    engine::Ref<engine::SceneObject> handle(*popup);
    double peak = 0;
    // The popup has to be there at 0.65 s and gone at 0.75 s, which encloses its 0.7 s from both
    // sides. It starts at y 3, so its peak is 3 + 4 = 7.
    for (int f = 0; f < 39; ++f) {  // 0.65 s
        Frames(1);
        ASSERT_TRUE(handle) << "still there at frame " << f;
        peak = std::max<double>(peak, handle->transform().position().y);
    }
    EXPECT_NEAR(peak, 7.0, 0.05) << "y0 + 4 at its highest";
    Frames(6);  // 0.75 s
    EXPECT_FALSE(handle) << "gone 0.7 s after it appeared";
}

TEST_F(PlozarFixture, MergeLockReleasesAfterItsTime) {
    Build();
    Frames(1);
    stage().isCollision = true;
    // The 0.01 s is shorter than one frame of 0.017 s, so two frames are enough for the release.
    // The first check comes before any frame and shows that the call itself does not release the
    // lock.
    stage().Recovery(0.01f);
    EXPECT_TRUE(stage().isCollision) << "the merge lock holds before its time is out";
    Frames(2);
    EXPECT_FALSE(stage().isCollision) << "the merge lock is released after its time";

    // A longer lock shows the time is the one asked for, not the next frame.
    stage().isCollision = true;
    stage().Recovery(0.5f);
    Seconds(0.4);
    EXPECT_TRUE(stage().isCollision) << "a lock of 0.5 s still holds at 0.4 s";
    Seconds(0.2);
    EXPECT_FALSE(stage().isCollision) << "and is released by 0.6 s";
}
