#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "DumpReading.h"
#include "ProcessRunner.h"

using namespace scenario;

namespace {

constexpr const char* kCards = "Canvas/MainPanel/Carousel/Content/";

int CentredCard(const nlohmann::json& dump) {
    const nlohmann::json* o = FindObject(dump, "Canvas/MainPanel/Carousel");
    return o ? (*o)["state"]["CenterOnChild"]["centerIndex"].get<int>() : -2;
}

// The resting cubes (not the one on the launch line): number index and position, sorted.
std::vector<std::array<double, 4>> RestingCubes(const nlohmann::json& dump) {
    std::vector<std::array<double, 4>> out;
    for (const auto& o : dump["objects"]) {
        if (!o["state"].contains("CubeItem")) continue;
        if (o["state"]["CubeItem"]["cubeType"] == "SHOOT") continue;
        const auto& p = o["position"];
        out.push_back({o["state"]["CubeItem"]["numberIndex"].get<double>(), p[0].get<double>(),
                       p[1].get<double>(), p[2].get<double>()});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Whether this build has the classic board's scene: the menu's card says so.
bool ClassicBoardBuilt(const std::filesystem::path& dir) {
    WriteText(dir / "probe.txt", "load Main\nframes 2\n");
    const auto r =
        RunPlozar({"--headless", "--data-dir", (dir / "probe").string(), "--script",
                   (dir / "probe.txt").string(), "--dump", (dir / "probe.json").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "probe.json");
    const nlohmann::json* card = FindObject(dump, std::string(kCards) + "ClassicCard");
    return card && (*card)["state"]["ModeCard"]["available"].get<bool>();
}

}  // namespace

// From the cube game back to the menu, across the carousel to the classic card and into the
// classic board (or, in a build without it, the card's notice), back to the menu, and into the
// cube game again, whose board comes back as it was left. Every scene change that the game
// pairs with an interstitial shows one, which the script closes as a player would.
TEST(MenuScenario, FromTheCubeGameToTheClassicCardAndBackToTheSavedBoard) {
    const auto dir = FreshFolder("menu-round");
    const bool classic = ClassicBoardBuilt(dir);
    const auto d = [&](const char* name) { return (dir / name).string(); };
    std::string script =
        "wait 2\n"
        "dump " +
        d("before.json") +
        "\n"
        "click Canvas/BackBtn\nframes 2\nad close\nframes 2\n"
        "dump " +
        d("menu.json") +
        "\n"
        "swipe 420 440 120 440 0.3\nwait 1\n"
        "dump " +
        d("swiped.json") +
        "\n"
        "click " +
        std::string(kCards) +
        "ClassicCard\nframes 2\n"
        "dump " +
        d("classic.json") + "\n";
    if (classic) script += "ad close\nframes 2\nclick Canvas/MenuBtn\nframes 2\n";
    script +=
        "swipe 120 440 420 440 0.3\nwait 1\n"
        "dump " +
        d("back.json") +
        "\n"
        "click " +
        std::string(kCards) +
        "CubeCard/Playable/PlayBtn\nframes 2\nad close\n"
        "frames 30\n";
    WriteText(dir / "s.txt", script);
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto before = ReadJson(dir / "before.json");
    ASSERT_EQ(before["scene"], "Plozar") << "the run starts in the cube game";
    const auto board = RestingCubes(before);
    ASSERT_GE(board.size(), 4u) << "an opening arrangement rests in the box";

    const auto menu = ReadJson(dir / "menu.json");
    EXPECT_EQ(menu["scene"], "Main") << "the way back leads to the menu";
    EXPECT_EQ(CentredCard(menu), 0) << "the menu opens on the cube game's card";
    EXPECT_TRUE(Active(menu, "AdCanvas/Banner")) << "the banner along the bottom";
    EXPECT_FALSE(Active(menu, "AdCanvas/FullScreenAd")) << "the way back's interstitial closed";

    EXPECT_EQ(CentredCard(ReadJson(dir / "swiped.json")), 1)
        << "the swipe centred the classic card";

    const auto atClassic = ReadJson(dir / "classic.json");
    if (classic) {
        EXPECT_EQ(atClassic["scene"], "Classic") << "the classic card loads the classic board";
    } else {
        EXPECT_EQ(atClassic["scene"], "Main") << "a card without its scene loads nothing";
        EXPECT_TRUE(Active(atClassic, std::string(kCards) + "ClassicCard/Notice"))
            << "the classic card shows its notice";
        EXPECT_FALSE(Active(atClassic, std::string(kCards) + "ClassicCard/Playable/PlayBtn"))
            << "the notice replaces the play button";
    }
    const auto back = ReadJson(dir / "back.json");
    EXPECT_EQ(back["scene"], "Main") << "back in the menu from the classic card";
    EXPECT_EQ(CentredCard(back), 0) << "the swipe back centred the cube card";

    const auto end = ReadJson(dir / "end.json");
    ASSERT_EQ(end["scene"], "Plozar") << "the play button loads the cube game";
    const auto restored = RestingCubes(end);
    ASSERT_EQ(restored.size(), board.size()) << "the saved board came back";
    for (std::size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(restored[i][0], board[i][0]) << "cube " << i << " keeps its number";
        for (int k = 1; k < 4; ++k)
            EXPECT_NEAR(restored[i][k], board[i][k], 0.05) << "cube " << i << " keeps its place";
    }
    EXPECT_EQ(LogCount(end, "Interstitial HandleInterstitialOpened event received"),
              classic ? 3 : 2)
        << "one for the way back and one per mode entered";
    EXPECT_EQ(Problems(end), 0) << end["log"].dump(1);
}

// Escape in the cube game goes back to the menu and Escape in the menu ends the run there, in
// order: the run stops long before its script would, with exit code 0, the board saved.
TEST(MenuScenario, EscapeGoesBackToTheMenuAndQuitsFromIt) {
    const auto dir = FreshFolder("menu-escape");
    WriteText(dir / "s.txt",
              "wait 2\nkey Escape\nframes 2\nad close\nframes 2\nkey Escape\nwait 30\n"
              "dump " +
                  (dir / "never.json").string() + "\n");
    const auto r = RunPlozar(HeadlessArgs(dir, "end.json", {"--script", (dir / "s.txt").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "never.json")) << "the run ended at the Escape";
    const auto end = ReadJson(dir / "end.json");
    EXPECT_EQ(end["scene"], "Main") << "the first Escape led to the menu";
    EXPECT_LT(end["time"].get<double>(), 3.0)
        << "the run ended at the second Escape, long before its script";
    EXPECT_TRUE(end["preferences"].contains("Memento")) << "the board was saved on the way out";
    EXPECT_EQ(Problems(end), 0) << end["log"].dump(1);
    std::ifstream prefs(dir / "data" / "preferences.json");
    const auto stored = nlohmann::json::parse(prefs, nullptr, false);
    EXPECT_TRUE(stored.contains("Memento")) << "and reached the file before the program ended";
}
