// The classic board through the program: a seeded run loads the scene, plays scripted swipes or
// arrow keys and dumps the board after every move. Each move is checked against the move rule
// (slide and merge once per cell, one new 2 or 4 in an emptied cell after a move that changed the
// board) and the score against its merges; a run with keys plays the same game as one with swipes.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "support/PlainMoveRule.h"

using namespace scenario;

namespace {

using Board = std::array<int, 16>;

using Dir = testing_support::PlainDirection;
const Dir kMoves[] = {Dir::Left, Dir::Up,    Dir::Right, Dir::Down, Dir::Left, Dir::Left,
                      Dir::Up,   Dir::Right, Dir::Up,    Dir::Left, Dir::Down, Dir::Right,
                      Dir::Up,   Dir::Left,  Dir::Up,    Dir::Left};

std::string Show(const Board& b) {
    std::string out;
    for (int i = 0; i < 16; ++i)
        out += std::to_string(b[static_cast<std::size_t>(i)]) + (i % 4 == 3 ? " | " : " ");
    return out;
}

struct Snapshot {
    Board cells{};
    int cellCount = 0;
    int score = -1;
    int highScore = -1;
    std::string state;
};

Snapshot Read(const std::filesystem::path& file) {
    const auto dump = ReadJson(file);
    Snapshot s;
    if (!dump.is_object()) return s;
    for (const auto& o : dump["objects"]) {
        const auto& st = o["state"];
        if (st.contains("Tile")) {
            const int r = st["Tile"]["row"], c = st["Tile"]["column"];
            s.cells[static_cast<std::size_t>(r * 4 + c)] = st["Tile"]["number"];
            ++s.cellCount;
        }
        if (st.contains("ScoreTracker")) s.score = st["ScoreTracker"]["score"];
        if (st.contains("GameManager")) s.state = st["GameManager"]["state"];
    }
    if (dump["preferences"].contains("HighScore")) s.highScore = dump["preferences"]["HighScore"];
    return s;
}

std::string SwipeLine(Dir d) {
    switch (d) {
        case Dir::Left:
            return "swipe 400 480 140 480 0.2";
        case Dir::Right:
            return "swipe 140 480 400 480 0.2";
        case Dir::Up:
            return "swipe 270 330 270 640 0.2";
        case Dir::Down:
            return "swipe 270 640 270 330 0.2";
    }
    return {};
}

std::string KeyLine(Dir d) {
    static const char* keys[] = {"key Left", "key Right", "key Up", "key Down"};
    return keys[static_cast<int>(d)];
}

// Runs the moves with one input kind and returns the dump after the deal and after each move.
std::vector<Snapshot> Play(const std::string& name, std::string (*line)(Dir)) {
    const auto dir = FreshFolder("classic-" + name);
    // No interstitial fills, so none covers the board whenever the network happens to be ready.
    std::string script = "ad fill interstitial off\nload Classic\nframes 2\ndump " +
                         (dir / "0.json").string() + "\n";
    int i = 0;
    for (Dir d : kMoves) {
        script +=
            line(d) + "\nwait 0.3\ndump " + (dir / (std::to_string(++i) + ".json")).string() + "\n";
    }
    WriteText(dir / "s.txt", script);
    const auto r = RunPlozar({"--headless", "--seed", "7", "--data-dir", (dir / "data").string(),
                              "--script", (dir / "s.txt").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    std::vector<Snapshot> shots;
    for (int k = 0; k <= i; ++k)
        shots.push_back(Read(dir / (std::to_string(k) + ".json")));
    return shots;
}

void CheckGame(const std::vector<Snapshot>& shots, const std::string& how) {
    ASSERT_EQ(shots.size(), std::size(kMoves) + 1) << "one snapshot per move and one for the deal";
    ASSERT_EQ(shots[0].cellCount, 16) << how << ": the dump lists the sixteen cells";
    int dealt = 0;
    for (int v : shots[0].cells)
        dealt += v != 0;
    EXPECT_EQ(dealt, 2) << how << ": " << Show(shots[0].cells);
    EXPECT_EQ(shots[0].score, 0) << "the deal scores nothing";
    int changedMoves = 0, best = 0;
    for (std::size_t m = 0; m < std::size(kMoves); ++m) {
        const Snapshot& before = shots[m];
        const Snapshot& after = shots[m + 1];
        Board expected = before.cells;
        const int points = testing_support::PlainSlide(expected, kMoves[m]).points;
        const std::string where = how + ", move " + std::to_string(m + 1) + "\nbefore   " +
                                  Show(before.cells) + "\nslid     " + Show(expected) +
                                  "\nafter    " + Show(after.cells);
        EXPECT_EQ(after.score, before.score + points) << where;
        best = std::max(best, after.score);
        EXPECT_EQ(after.highScore, best) << where;
        EXPECT_EQ(after.state, "Playing") << where;
        if (expected == before.cells) {
            EXPECT_EQ(after.cells, before.cells) << where << "\na dead move places nothing";
            continue;
        }
        ++changedMoves;
        int placed = 0;
        for (std::size_t c = 0; c < 16; ++c) {
            if (after.cells[c] == expected[c]) continue;
            ++placed;
            EXPECT_EQ(expected[c], 0) << where;
            EXPECT_TRUE(after.cells[c] == 2 || after.cells[c] == 4) << where;
        }
        EXPECT_EQ(placed, 1) << where;
    }
    EXPECT_GE(changedMoves, 12) << how << ": the game was played, not stuck";
    EXPECT_GT(best, 0) << how << ": something merged";
}

}  // namespace

TEST(ClassicScenario, SwipesPlayTheBoardByItsRule) {
    CheckGame(Play("swipes", SwipeLine), "swipes");
}

TEST(ClassicScenario, ArrowKeysPlayTheSameGameAsSwipes) {
    const auto keys = Play("keys", KeyLine);
    CheckGame(keys, "keys");
    const auto swipes = Play("keys-swipes", SwipeLine);
    ASSERT_EQ(keys.size(), swipes.size()) << "keys and swipes give as many snapshots";
    for (std::size_t m = 0; m < keys.size(); ++m) {
        EXPECT_EQ(keys[m].cells, swipes[m].cells) << "after move " << m << " of seed 7";
        EXPECT_EQ(keys[m].score, swipes[m].score) << "the same score after each move";
        EXPECT_EQ(keys[m].highScore, swipes[m].highScore) << "the same high score after each move";
    }
}

// The board in the program's own window: drawn over its background with its rounded sprites
// found beside the program (a missing sprite would be a warning line).
TEST(ClassicScenario, AGameInProgressIsDrawnInTheWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb";
    const auto dir = FreshFolder("classic-window");
    std::string script = "ad fill interstitial off\nload Classic\nframes 5\n";
    for (Dir d : kMoves)
        script += KeyLine(d) + "\nwait 0.25\n";
    script += "screenshot " + (dir / "game.png").string() + "\n";
    WriteText(dir / "s.txt", script);
    const auto r = RunPlozar({"--seed", "7", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "s.txt").string(), "--dump", (dir / "d.json").string()},
                             "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> px(
        stbi_load((dir / "game.png").string().c_str(), &w, &h, &n, 3), stbi_image_free);
    ASSERT_TRUE(px) << "the screenshot is a PNG";
    const auto at = [&](int x, int y) {
        return px.get() + (static_cast<std::size_t>(y) * w + x) * 3;
    };
    const auto near = [](const stbi_uc* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 4 && std::abs(p[1] - g) <= 4 && std::abs(p[2] - b) <= 4;
    };
    EXPECT_TRUE(near(at(2, 2), 30, 38, 51)) << "the background";
    // Down the middle of the board, which falls in a gap between cells: the frame's colour.
    int frame = 0;
    for (int y = h / 3; y < h * 3 / 4; ++y)
        frame += near(at(w / 2, y), 44, 55, 71);
    EXPECT_GT(frame, h / 4) << "the frame shows between the cells";
    const auto dump = ReadJson(dir / "d.json");
    int numbers = 0;
    for (const auto& o : dump["objects"])
        if (o["state"].contains("Tile")) numbers += o["state"]["Tile"]["number"] != 0;
    EXPECT_GE(numbers, 4) << "a game in progress";
}

// Entering the board asks for an interstitial; while it covers the window neither keys nor swipes
// play the board underneath, and once it is closed they do.
TEST(ClassicScenario, TheBoardWaitsUnderAnInterstitial) {
    const auto dir = FreshFolder("classic-ad");
    const std::string moves =
        "key Left\nwait 0.3\nkey Up\nwait 0.3\nswipe 140 480 400 480 0.2\nwait 0.3\n"
        "key Down\nwait 0.3\n";
    WriteText(dir / "s.txt", "wait 3\nload Classic\nframes 5\ndump " + (dir / "0.json").string() +
                                 "\n" + moves + "dump " + (dir / "1.json").string() +
                                 "\nad close\nframes 2\n" + moves + "dump " +
                                 (dir / "2.json").string() + "\n");
    const auto r = RunPlozar({"--headless", "--seed", "7", "--data-dir", (dir / "data").string(),
                              "--script", (dir / "s.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("Interstitial HandleInterstitialOpened"), std::string::npos)
        << "the new game's interstitial showed: " << r.output;
    const Snapshot dealt = Read(dir / "0.json"), covered = Read(dir / "1.json"),
                   played = Read(dir / "2.json");
    EXPECT_EQ(covered.cells, dealt.cells) << Show(covered.cells);
    EXPECT_NE(played.cells, covered.cells)
        << "after the close the moves play: " << Show(played.cells);
}
