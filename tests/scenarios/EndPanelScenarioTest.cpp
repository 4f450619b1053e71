// A game lost at once (a saved board with a small cube standing in the end line's volume), then
// the end panel's two ways on, clicked by path as a player clicks them.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProcessRunner.h"

using namespace scenario;

namespace {

// 128 and 64 far in the box, a 16 further back, and a 4 standing on the end line: the first
// physics step finds it there and the game is lost. The best score stored is 900.
void WriteLostGame(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    // Builds one saved cube, with its numbers written as strings. The index gives the cube's
    // number as a power of two, 2^(index + 1): 6 is 128, 5 is 64, 3 is 16 and 1 is 4.
    const auto cube = [](double x, double z, int index) {
        return nlohmann::json{
            {"position", "(" + std::to_string(x) + ", 1.25, " + std::to_string(z) + ")"},
            {"rotation", "(0.0, 0.0, 0.0, 1.0)"},
            {"cubeIndex", std::to_string(index)}};
    };
    const nlohmann::json memento = {
        {"score", "300"},
        {"cubesInfo",
         {cube(-3.0, 20.0, 6), cube(3.0, 20.0, 5), cube(0.0, 28.0, 3), cube(3.5, 5.0, 1)}},
        {"bgColor", "22313FFF"},
        {"wallColor", "5D7599FF"}};
    // The saved game is stored as JSON text inside the preferences' JSON, hence the inner dump().
    // 900 is above the saved score of 300, so losing this game sets no new best.
    WriteText(data / "preferences.json",
              nlohmann::json({{"Memento", memento.dump()}, {"Score", 900}}).dump());
}

// Finds a component's state by object path, or gives null when the object or the component is not
// in the dump. The pointer leads into the dump, so the dump must outlive it. The contains test
// comes first because a const json may not be indexed with a missing key.
const nlohmann::json* State(const nlohmann::json& dump, const std::string& path,
                            const std::string& component) {
    const auto* o = FindObject(dump, path);
    return o && (*o)["state"].contains(component) ? &(*o)["state"][component] : nullptr;
}

// Lists the numbers of the cubes lying in the box, sorted so that tests can compare them without
// regard to the dump's order.
std::vector<int> RestingNumbers(const nlohmann::json& dump) {
    std::vector<int> out;
    for (const auto& o : dump["objects"]) {
        if (!o["state"].contains("CubeItem")) continue;
        if (o["position"][2].get<double>() < 1.0) continue;  // the one waiting on the line
        out.push_back(o["state"]["CubeItem"]["number"].get<int>());
    }
    std::sort(out.begin(), out.end());
    return out;
}

int Lines(const nlohmann::json& dump, const char* level) {
    int n = 0;
    for (const auto& line : dump["log"])
        n += line["level"] == level;
    return n;
}

}  // namespace

// Continue: the video plays and is closed; the board keeps the start's 128 and its half, gets a
// new cube, takes a shot and is saved.
TEST(EndPanelScenario, ContinueAfterTheVideoGivesAPlayableSavedBoard) {
    const auto dir = FreshFolder("endpanel-continue");
    WriteLostGame(dir / "data");
    // The first wait gives the loss time to bring up the panel. The dumps stand on both sides of
    // the ad's close, so one shows the panel still open under the video and the other the
    // continued board before the shot.
    WriteText(dir / "s.txt",
              "wait 4\n"
              "click Canvas/EndPanel/AgainBtn\n"
              "wait 0.5\n"
              "dump " +
                  (dir / "video.json").string() +
                  "\n"
                  "ad close\n"
                  "wait 0.5\n"
                  "dump " +
                  (dir / "continued.json").string() +
                  "\n"
                  "press 270 200\nrelease 270 200\nwait 1.5\n");
    const auto r =
        RunPlozar({"--headless", "--seed", "1", "--data-dir", (dir / "data").string(), "--dump",
                   (dir / "end.json").string(), "--script", (dir / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto video = ReadJson(dir / "video.json");
    const auto* ads = State(video, "AdCanvas", "AdScreen");
    ASSERT_NE(ads, nullptr) << "the dump has the ad screen's state";
    EXPECT_EQ((*ads)["showing"], "rewarded") << ads->dump();
    EXPECT_TRUE((*FindObject(video, "Canvas/EndPanel"))["active"].get<bool>())
        << "the panel waits for the video";

    const auto continued = ReadJson(dir / "continued.json");
    EXPECT_FALSE((*FindObject(continued, "Canvas/EndPanel"))["active"].get<bool>())
        << "the continue closed the panel";
    const auto* ui = State(continued, "UIManager", "UIManager");
    ASSERT_NE(ui, nullptr) << "the dump has the game's UI state";
    EXPECT_TRUE((*ui)["isAgain"].get<bool>()) << "the game is marked as continued";
    EXPECT_FALSE((*ui)["isVisiblePanel"].get<bool>()) << "the board takes aim again";
    // Four saved cubes come down to two. The new cube to be shot stands below z = 1, so
    // RestingNumbers leaves it out.
    EXPECT_EQ(RestingNumbers(continued), (std::vector<int>{64, 128}))
        << "the 16 and the 4 on the line are cleared";
    const std::string saved = continued["preferences"]["Memento"];
    // With exceptions off, unreadable text gives a discarded value that is not an object, so the
    // next check fails and prints the text instead of the parse throwing.
    const auto save = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(save.is_object()) << saved;
    EXPECT_EQ(save["cubesInfo"].size(), 2u) << "the game is saved as continued: " << saved;

    const auto end = ReadJson(dir / "end.json");
    // Two kept cubes and the shot make 3, so the shot has not merged with either; a new cube
    // waiting on the line is again not counted.
    EXPECT_EQ(RestingNumbers(end).size(), 3u) << "the shot went into the box";
    EXPECT_FALSE((*FindObject(end, "Canvas/EndPanel"))["active"].get<bool>()) << "play goes on";
    EXPECT_EQ(Lines(end, "error"), 0) << end["log"].dump();
    EXPECT_EQ(Lines(end, "warning"), 0) << end["log"].dump();
}

// Play again: a new deal, the score counted down to 0, the saved game emptied, an interstitial.
TEST(EndPanelScenario, PlayAgainStartsFromNothing) {
    const auto dir = FreshFolder("endpanel-again");
    WriteLostGame(dir / "data");
    // The dump comes before the ad is closed, so it can still show the interstitial; the 0.7
    // seconds give the score time to run down from 300.
    WriteText(dir / "s.txt",
              "wait 4\n"
              "click Canvas/EndPanel/CloseBtn\n"
              "wait 0.7\n"
              "dump " +
                  (dir / "again.json").string() +
                  "\n"
                  "ad close\n"
                  "wait 0.5\n");
    const auto r = RunPlozar({"--headless", "--seed", "1", "--data-dir", (dir / "data").string(),
                              "--script", (dir / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto again = ReadJson(dir / "again.json");
    EXPECT_FALSE((*FindObject(again, "Canvas/EndPanel"))["active"].get<bool>())
        << "play-again closed the panel";
    const auto* ui = State(again, "UIManager", "UIManager");
    ASSERT_NE(ui, nullptr) << "the dump has the game's UI state";
    EXPECT_EQ((*ui)["currentScore"], 0) << "the score counted down to 0";
    EXPECT_FALSE((*ui)["isAgain"].get<bool>()) << "a fresh game is not a continued one";
    EXPECT_EQ(again["preferences"]["Memento"], "") << "no saved game";
    EXPECT_EQ(again["preferences"]["Score"], 900) << "the best score stays";
    const auto* ads = State(again, "AdCanvas", "AdScreen");
    ASSERT_NE(ads, nullptr) << "the dump has the ad screen's state";
    EXPECT_EQ((*ads)["showing"], "interstitial") << "play-again shows an interstitial";
    // The lost board also held four cubes, so the count alone would not prove a new deal; the
    // limit of 32 does, as the old 128 and 64 would break it.
    const auto numbers = RestingNumbers(again);
    EXPECT_GE(numbers.size(), 4u) << "a new opening arrangement";
    for (int n : numbers)
        EXPECT_LE(n, 32) << "the arrangements go up to 32: the old 64 and 128 are gone";
}
