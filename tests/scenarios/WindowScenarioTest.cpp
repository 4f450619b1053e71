#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include "Picture.h"
#include "ProcessRunner.h"

using namespace scenario;

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

// The demonstration scene's camera background, 0.16, 0.42, 0.74, in bytes.
constexpr int kBackground[3] = {41, 107, 189};

bool IsBackground(const stbi_uc* px) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(px[c] - kBackground[c]) > 3) return false;
    return true;
}

}  // namespace

// The program in a real window: the scene is drawn (boxes and UI over the camera's background)
// and both the flag and the script command write what was on screen.
TEST(WindowScenario, DemoSceneIsDrawnAndCaptured) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("window");
    WriteText(dir / "s.txt",
              "load Demo\nframes 10\nscreenshot " + (dir / "mid.png").string() + "\nframes 5\n");
    const auto r =
        RunPlozar({"--size", "360x640", "--data-dir", (dir / "data").string(), "--script",
                   (dir / "s.txt").string(), "--screenshot", (dir / "end.png").string()},
                  "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    for (const char* name : {"mid.png", "end.png"}) {
        const Picture p = LoadPicture(dir / name);
        ASSERT_TRUE(p.pixels) << name << " is a PNG";
        EXPECT_EQ(p.width, 360) << name << " has the window's size";
        EXPECT_EQ(p.height, 640) << "the screenshot has the window's height";
        for (auto [x, y] : {std::pair{1, 1}, std::pair{p.width - 2, p.height - 2}}) {
            const stbi_uc* px = p.at(x, y);
            EXPECT_TRUE(IsBackground(px))
                << name << " corner (" << x << "," << y << ") is the camera's background, not "
                << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
        }
        int other = 0;
        for (int y = 0; y < p.height; y += 4)
            for (int x = 0; x < p.width; x += 4)
                other += !IsBackground(p.at(x, y));
        EXPECT_GT(other, 200) << name << " shows more than the background (boxes, text, button)";
        // The big orange box stands in the middle of the picture.
        const stbi_uc* middle = p.at(p.width / 2, p.height * 2 / 5);
        EXPECT_GT(middle[0], middle[2] + 40) << name << ": the middle is the orange box";
    }
}

TEST(WindowScenario, ScreenshotNeedsAWindow) {
    const auto dir = FreshFolder("headless-shot");
    const auto r = RunPlozar({"--headless", "--frames", "2", "--data-dir", (dir / "data").string(),
                              "--screenshot", (dir / "x.png").string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png")) << "nothing to capture headless";
}

// A new cube game in a window: the sky is the camera's background colour of this game, the floor
// and the waiting cube fill the lower half, and the score labels are drawn at the top.
TEST(WindowScenario, PlozarNewGameIsDrawn) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("window-plozar");
    const auto r = RunPlozar(
        {"--seed", "1", "--frames", "90", "--data-dir", (dir / "data").string(), "--screenshot",
         (dir / "game.png").string(), "--dump", (dir / "d.json").string()},
        "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = ReadJson(dir / "d.json");
    const auto* camera = FindObject(dump, "Main Camera");
    ASSERT_NE(camera, nullptr) << "the dump has the main camera";
    const auto& bg = (*camera)["state"]["Camera"]["backgroundColor"];
    const Picture p = LoadPicture(dir / "game.png");
    ASSERT_TRUE(p.pixels) << "game.png is a PNG";
    ASSERT_EQ(p.width, 540) << "the screenshot has the window's width";
    auto near = [](const stbi_uc* px, const nlohmann::json& rgb) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(px[c] - static_cast<int>(rgb[c].get<double>() * 255.0 + 0.5)) > 4)
                return false;
        return true;
    };
    EXPECT_TRUE(near(p.at(2, 200), bg)) << "the sky beside the box is this game's background";
    int lowerNotSky = 0, labelPixels = 0;
    for (int y = p.height / 2; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4)
            lowerNotSky += !near(p.at(x, y), bg);
    // The score line, on the row under the corner buttons (canvas units are pixels at this size).
    for (int y = 88; y < 137; ++y)
        for (int x = 20; x < 200; ++x) {
            const stbi_uc* px = p.at(x, y);
            labelPixels += px[0] > 200 && px[1] > 200 && px[2] > 200;
        }
    EXPECT_GT(lowerNotSky, (p.width / 4) * (p.height / 8) * 3 / 4)
        << "the box fills the lower half";
    EXPECT_GT(labelPixels, 150) << "the score label is drawn in white at the top left";
}

// Frames come no faster than the display shows them, whether or not the driver's vsync waits
// (the virtual display's does not): the game time of a run in a window is real time.
TEST(WindowScenario, FramesComeNoFasterThanTheDisplayRefreshes) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("window-pacing");
    constexpr int kFrames = 90;
    const auto r = RunPlozar({"--seed", "1", "--frames", std::to_string(kFrames), "--data-dir",
                              (dir / "data").string(), "--dump", (dir / "d.json").string()},
                             "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::smatch hz;
    const bool said = std::regex_search(r.output, hz, std::regex("frames paced to ([0-9]+) Hz"));
    EXPECT_TRUE(said) << "the renderer line says the pace\n" << r.output;
    const double refresh = said ? std::stod(hz[1]) : 60.0;
    const auto dump = ReadJson(dir / "d.json");
    ASSERT_EQ(dump["frame"], kFrames) << "the run ends after the frames asked for";
    // Each frame after the first lasts at least nine tenths of a period (a shorter one sleeps
    // out the whole period), however busy the machine is.
    const double atLeast = (kFrames - 1) * 0.9 / refresh;
    EXPECT_GE(dump["time"].get<double>(), atLeast)
        << kFrames << " frames at " << refresh << " Hz last at least " << atLeast << " s";
}
