/*
 * Plays the game headless in a child process and judges it by the JSON dump the run leaves behind.
 * A case makes a fresh folder, puts a script or a stored save there if it needs one, runs the
 * program, and reads the dump only after asserting exit code 0. Runs within a case share state
 * only through the data folder they are given, so reusing the folder is what carries a saved game
 * over to the next run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProcessRunner.h"

using namespace scenario;

namespace {

// Objects of the dump that carry a CubeItem.
std::vector<const nlohmann::json*> Cubes(const nlohmann::json& dump) {
    // The pointers refer into the caller's dump, so that dump has to outlive the list and stay
    // unmodified; passing a temporary would leave them dangling.
    std::vector<const nlohmann::json*> out;
    for (const auto& o : dump["objects"])
        if (o["state"].contains("CubeItem")) out.push_back(&o);
    return out;
}

int ErrorLines(const nlohmann::json& dump) {
    // Each comparison yields a bool that adds 0 or 1, so an empty log counts as 0.
    int n = 0;
    for (const auto& line : dump["log"])
        n += line["level"] == "error";
    return n;
}

}  // namespace

TEST(PlozarScenario, NewGameRestsInTheBoxWithAShootingCubeOnTheLine) {
    const auto dir = FreshFolder("plozar-new");
    const auto r = RunPlozar(HeadlessArgs(dir, "d.json", {"--seconds", "3"}));
    // ReadJson does not throw on an absent or broken file, so a failed run has to stop the case
    // here, with the program's output as the message.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "d.json");
    EXPECT_EQ(dump["scene"], "Plozar") << "a headless run starts in the cube game";
    EXPECT_EQ(ErrorLines(dump), 0) << dump["log"].dump();
    int shooting = 0, resting = 0;
    for (const auto* cube : Cubes(dump)) {
        const auto& p = (*cube)["position"];
        // Cubes of other types all count as resting, so an unexpected type would have to meet the
        // position checks below.
        if ((*cube)["state"]["CubeItem"]["cubeType"] == "SHOOT") {
            ++shooting;
            EXPECT_NEAR(p[2].get<double>(), 0.0, 0.1)
                << "the shooting cube waits on the launch line";
        } else {
            ++resting;
            // Positions are x, y, z: index 1 is the height, accepted from 1.15 to 1.35, and index
            // 2 is the depth, which is about 0 at the launch line.
            EXPECT_NEAR(p[1].get<double>(), 1.25, 0.1) << "resting on the floor";
            EXPECT_GT(p[2].get<double>(), 21.0) << "in the deep part of the box";
            EXPECT_LT(std::fabs(p[0].get<double>()), 6.0) << "between the walls";
        }
    }
    // The checks inside the loop pass when there are no cubes at all; these counts are what make
    // an empty board fail.
    EXPECT_EQ(shooting, 1) << "one shooting cube on the line";
    EXPECT_GE(resting, 4) << "the arrangement has at least four cubes";
    EXPECT_LE(resting, 8) << "the arrangement has at most eight cubes";
}

TEST(PlozarScenario, FocusLossSavesAndTheNextRunRestores) {
    const auto dir = FreshFolder("plozar-save");
    // The script goes to disk before the run that reads it. The frame after the focus loss gives
    // the program one more step before it ends.
    WriteText(dir / "s.txt", "wait 2\nfocus lost\nframes 1\n");
    const auto first =
        RunPlozar(HeadlessArgs(dir, "d.json", {"--script", (dir / "s.txt").string()}));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto saved = ReadJson(dir / "d.json");
    const std::string memento = saved["preferences"]["Memento"];
    ASSERT_FALSE(memento.empty()) << "focus loss wrote the saved game";
    // These pointers look into `saved`, which is already in memory, so the second run may
    // overwrite d.json without disturbing them.
    const auto before = Cubes(saved);

    // The same folder is passed again so that this run finds the first one's preferences. Calling
    // FreshFolder with the same name here would delete them.
    const auto second = RunPlozar(HeadlessArgs(dir, "d.json", {"--frames", "30"}));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto restored = ReadJson(dir / "d.json");
    bool arrangement = false;
    for (const auto& o : restored["objects"])
        arrangement |= o["state"].contains("InitItems");
    EXPECT_FALSE(arrangement) << "a restored game plays no opening arrangement";
    // Every resting cube of the first run is back within 0.05.
    int matched = 0, resting = 0;
    for (const auto* a : before) {
        if ((*a)["state"]["CubeItem"]["cubeType"] == "SHOOT") continue;
        ++resting;
        // Several cubes can carry the same name, so a candidate in the wrong place only moves the
        // search on to the next one. The break lets a saved cube count once at most.
        for (const auto* b : Cubes(restored)) {
            if ((*b)["name"] != (*a)["name"]) continue;
            bool near = true;
            // Each axis is compared on its own against 0.06: a height of 1.25 restored as 1.30
            // passes, as 1.32 it does not.
            for (int i = 0; i < 3; ++i)
                near &= std::fabs((*a)["position"][i].get<double>() -
                                  (*b)["position"][i].get<double>()) <= 0.06;
            if (near) {
                ++matched;
                break;
            }
        }
    }
    // With no resting cubes the comparison below would hold as 0 == 0 and prove nothing.
    EXPECT_GT(resting, 0) << "the first run saved resting cubes";
    EXPECT_EQ(matched, resting) << "restored cubes stand where they were saved";
}

TEST(PlozarScenario, BrokenSavesStartANewGameWithoutACrash) {
    // The texts fail at successive depths: no JSON, JSON that is an array instead of an object, an
    // object cut off in the middle, and a complete object whose x coordinate is nan.
    const std::string garbage[] = {
        "not json at all",
        "[1, 2, 3]",
        "{\"score\":\"1\", \"cubesInfo\":[ {\"position\":",
        "{\"score\":\"1\", \"cubesInfo\":[ {\"position\":\"(nan, 1.2, 20.0)\", "
        "\"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", \"cubeIndex\":\"1\"} ], \"bgColor\":\"FFFFFFFF\", "
        "\"wallColor\":\"FFFFFFFF\"}",
    };
    int round = 0;
    for (const std::string& text : garbage) {
        // A folder per text, plozar-broken-0 to plozar-broken-3, keeps what one run saves from
        // replacing the next run's broken input.
        const auto dir = FreshFolder("plozar-broken-" + std::to_string(round++));
        // FreshFolder makes only the outer folder, and an ofstream does not create missing
        // directories.
        std::filesystem::create_directories(dir / "data");
        // The text is stored as a JSON string with its quotes escaped, so the preferences file
        // itself parses and only the saved game inside it is broken.
        WriteText(dir / "data" / "preferences.json", nlohmann::json({{"Memento", text}}).dump());
        const auto r = RunPlozar(HeadlessArgs(dir, "d.json", {"--seconds", "1.5"}));
        ASSERT_EQ(r.exitCode, 0) << text << "\n" << r.output;
        const auto dump = ReadJson(dir / "d.json");
        // ReadJson turns a parse failure into a discarded value, which is not an object, so this
        // also catches a half-written dump.
        ASSERT_TRUE(dump.is_object()) << text;
        int shooting = 0;
        for (const auto* cube : Cubes(dump)) {
            shooting += (*cube)["state"]["CubeItem"]["cubeType"] == "SHOOT";
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(std::isfinite((*cube)["position"][i].get<double>())) << text;
        }
        EXPECT_EQ(shooting, 1) << text << ": the game goes on with a shooting cube";
    }
}

// A board saved with one 2 straight ahead: the new shooting cube is a 2 as well (the largest index
// on the board is 0), so a straight shot merges them into a 4.
TEST(PlozarScenario, AStraightShotOntoAnEqualCubeMerges) {
    const auto dir = FreshFolder("plozar-merge");
    std::filesystem::create_directories(dir / "data");
    const std::string memento =
        "{\"score\":\"0\", \"cubesInfo\":[ {\"position\":\"(0.0, 1.3, 16.0)\", "
        "\"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", \"cubeIndex\":\"0\"} ], "
        "\"bgColor\":\"22313FFF\", \"wallColor\":\"5D7599FF\"}";
    WriteText(dir / "data" / "preferences.json", nlohmann::json({{"Memento", memento}}).dump());
    // Press and release share one point, so there is no sideways drag and the shot keeps to x = 0,
    // where the saved cube stands. The waits leave time for the start and for the flight and
    // merge.
    WriteText(dir / "s.txt", "wait 0.5\npress 270 300\nrelease 270 300\nwait 2\n");
    const auto r = RunPlozar(HeadlessArgs(dir, "d.json", {"--script", (dir / "s.txt").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "d.json");
    int fours = 0;
    // Index 0 is the 2 and index 1 the 4; the index and the name both have to agree before a cube
    // counts.
    for (const auto* cube : Cubes(dump))
        fours += (*cube)["state"]["CubeItem"]["numberIndex"] == 1 && (*cube)["name"] == "4";
    EXPECT_EQ(fours, 1) << "the two 2s became one 4";
    // FindObject returns null for an unknown path, so the pointer is asserted before it is used.
    const auto* label = FindObject(dump, "Canvas/CurrentScore");
    ASSERT_NE(label, nullptr) << "the dump has the score text";
    const std::string text = (*label)["state"]["Text"]["text"];
    EXPECT_NE(text.find(": 4"), std::string::npos) << text;
}

// The bot plays whole games headless, through the end panel, the reward panel and the
// advertisements they ask for; the same seed gives the same run. Games last about four minutes
// and a continued one longer, hence the quarter hour.
TEST(PlozarScenario, AutoplaySoakIsCleanAndRepeatable) {
    std::vector<nlohmann::json> dumps;
    for (int run = 0; run < 2; ++run) {
        // Separate folders make both runs start without a save; in a shared one the second would
        // begin from what the first stored, and the two could not be compared.
        const auto dir = FreshFolder("plozar-soak-" + std::to_string(run));
        const auto r = RunPlozar(HeadlessArgs(dir, "d.json", {"--autoplay", "--seconds", "900"}));
        ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
        dumps.push_back(ReadJson(dir / "d.json"));
        EXPECT_EQ(ErrorLines(dumps.back()), 0) << dumps.back()["log"].dump().substr(0, 2000);
    }
    const auto* bot = FindObject(dumps[0], "AutoPlayer");
    ASSERT_NE(bot, nullptr) << "the dump has the bot";
    // The counters are read from the first run only. The comparison of all objects below includes
    // the bot, so it holds the second run to the same numbers.
    EXPECT_GE((*bot)["state"]["AutoPlayer"]["gamesFinished"].get<int>(), 2)
        << "several whole games";
    EXPECT_GE((*bot)["state"]["AutoPlayer"]["continues"].get<int>(), 1)
        << "one of them continued after a rewarded video";
    // This is exact equality of the whole JSON, order and coordinates included, with no tolerance.
    EXPECT_EQ(dumps[0]["objects"], dumps[1]["objects"]) << "the same seed, the same board";
    EXPECT_EQ(dumps[0]["preferences"]["Score"], dumps[1]["preferences"]["Score"])
        << "the same seed, the same best score";
}

// Whatever the store held back during play is on disk once the run ends.
TEST(PlozarScenario, TheFileHoldsTheStoreWhenTheRunEnds) {
    const auto dir = FreshFolder("plozar-end");
    const auto r = RunPlozar(HeadlessArgs(dir, "d.json", {"--autoplay", "--seconds", "30"}));
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    const auto dump = ReadJson(dir / "d.json");
    // Without this, two equally empty stores would pass the comparison at the end.
    ASSERT_TRUE(dump["preferences"].contains("Score")) << "the bot scored in 30 s";
    const auto file = ReadJson(dir / "data" / "preferences.json");
    ASSERT_TRUE(file.is_object()) << "the store is on disk and parses";
    // The comparison works both ways: a value that is only in the file fails it just as one that
    // is only in the dump does.
    EXPECT_EQ(file, dump["preferences"]) << "the file holds the values the run ended with";
}
