// The panels as a window draws them: the end panel with the win effect running, then the settings
// panel, each found by its colours where the scene puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "Picture.h"
#include "ProcessRunner.h"

using namespace scenario;

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

// The share of the rectangle (top-left origin) whose pixels pass the test.
double ShareWhere(const Picture& p, int x0, int y0, int x1, int y1,
                  const std::function<bool(int, int, int)>& test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* c = p.at(x, y);
            hits += test(c[0], c[1], c[2]);
            ++all;
        }
    return all ? double(hits) / all : 0.0;
}

bool Green(int r, int g, int b) {
    return g > r + 60 && g > b + 20;
}
bool Orange(int r, int g, int b) {
    return r > 200 && g > 110 && g < 190 && b < 110;
}
bool Gold(int r, int g, int b) {
    return r > 200 && g > 150 && b < 120;
}
bool Red(int r, int g, int b) {
    return r > 180 && g < 110 && b < 140;
}
bool Navy(int r, int g, int b) {
    return b > r + 25 && b > g + 15 && r < 90;
}

}  // namespace

TEST(PanelsWindowScenario, TheEndPanelCelebratesAndTheSettingsPanelShowsItsSwitches) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("panels-window");
    std::filesystem::create_directories(dir / "data");
    // A 4 standing on the end line: the game is lost at once.
    const nlohmann::json memento = {
        {"score", "300"},
        {"cubesInfo",
         {{{"position", "(3.5, 1.25, 5.0)"}, {"rotation", "(0, 0, 0, 1)"}, {"cubeIndex", "1"}}}},
        {"bgColor", "22313FFF"},
        {"wallColor", "5D7599FF"}};
    WriteText(dir / "data" / "preferences.json",
              nlohmann::json({{"Memento", memento.dump()}}).dump());
    WriteText(dir / "s.txt",
              "ad fill interstitial off\n"
              "wait 4.6\n"
              "screenshot " +
                  (dir / "end.png").string() +
                  "\n"
                  "click Canvas/EndPanel/CloseBtn\n"
                  "wait 1\n"
                  "click Canvas/SetBtn\n"
                  "wait 0.5\n"
                  "toggle Canvas/SetPanel/MusicToggle off\n"
                  "wait 0.2\n"
                  "screenshot " +
                  (dir / "set.png").string() + "\n");
    const auto r = RunPlozar({"--seed", "1", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "s.txt").string()},
                             "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("no sprite named"), std::string::npos)
        << "every picture of the panels is painted: " << r.output;

    const Picture end = LoadPicture(dir / "end.png");
    ASSERT_TRUE(end.pixels) << "end.png is a PNG";
    ASSERT_EQ(end.width, 540) << "the screenshot has the window's width";
    // Canvas units are pixels at this size; the card's centre is 30 below the screen's.
    EXPECT_GT(ShareWhere(end, 90, 548, 450, 560, Green), 0.8) << "the continue button";
    EXPECT_GT(ShareWhere(end, 110, 670, 430, 682, Orange), 0.8) << "the play-again button";
    EXPECT_GT(ShareWhere(end, 60, 440, 480, 470, Navy), 0.7) << "the card";
    EXPECT_GT(ShareWhere(end, 205, 100, 335, 180, Gold), 0.5) << "the trophy's cup";
    EXPECT_GT(ShareWhere(end, 390, 120, 500, 200, Red), 0.4) << "the heart slid in";

    const Picture set = LoadPicture(dir / "set.png");
    ASSERT_TRUE(set.pixels) << "set.png is a PNG";
    // Rows at 152, 68 and -16 above the centre; the near half of each switch (the green track
    // when on, the knob when off) at the right end.
    const auto switchAt = [&](int rowFromCentre) {
        const int y = 480 - rowFromCentre;
        return ShareWhere(set, 342, y - 8, 372, y + 8, Green);
    };
    EXPECT_LT(switchAt(152), 0.05) << "music switched off";
    EXPECT_GT(switchAt(68), 0.5) << "sound on";
    EXPECT_GT(switchAt(-16), 0.5) << "vibration on";
    EXPECT_GT(ShareWhere(set, 130, 585, 410, 592, Orange), 0.8) << "the new-game button";
    EXPECT_GT(ShareWhere(set, 130, 683, 410, 690, Green), 0.8) << "the close button";
}
