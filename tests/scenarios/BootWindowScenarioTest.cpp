#include <gtest/gtest.h>

#include <cstdlib>

#include "Picture.h"
#include "ProcessRunner.h"

using namespace scenario;

// A window run that ends on the boot's own frame (which is not drawn) still leaves a picture of
// the game it handed over to: the wooden floor of the cube game's box fills the picture's lower
// middle.
TEST(BootWindowScenario, ARunEndingOnTheBootsFrameShowsTheGame) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("boot-window");
    const auto r = RunPlozar({"--frames", "1", "--data-dir", (dir / "data").string(),
                              "--screenshot", (dir / "one.png").string()},
                             "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture p = LoadPicture(dir / "one.png");
    ASSERT_TRUE(p.pixels) << "a PNG was written";
    // The wooden floor is warm and light; the sky around the box and a blank frame are dark.
    int warm = 0, all = 0;
    for (int y = p.height * 3 / 4; y < p.height * 7 / 8; y += 2)
        for (int x = p.width / 3; x < p.width * 2 / 3; x += 2) {
            const stbi_uc* px = p.at(x, y);
            warm += px[0] > 120 && px[0] > px[2] + 30;
            ++all;
        }
    EXPECT_GT(warm, all * 9 / 10) << "the cube game's floor";
}
