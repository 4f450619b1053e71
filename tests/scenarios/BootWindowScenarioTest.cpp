#include <gtest/gtest.h>

#include <cstdlib>

#include "Picture.h"
#include "ProcessRunner.h"

using namespace scenario;

// A window run that ends on the boot's own frame (which is not drawn) still leaves a picture of
// the game it handed over to: the floor of the cube game's box (E9E4D8) fills the picture's lower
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
    EXPECT_GT(p.Share(p.width / 3, p.height * 3 / 4, p.width * 2 / 3, p.height * 7 / 8, 0xE9E4D8),
              0.9)
        << "the cube game's floor";
}
