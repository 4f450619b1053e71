#include <gtest/gtest.h>

#include <cstdlib>

#include "Picture.h"
#include "ProcessRunner.h"

using namespace scenario;

namespace {

constexpr unsigned kCubeFace = 0x3F6FD8;
constexpr unsigned kClassicFace = 0xE9784A;
// The carousel's centre row: the cards' faces show on both sides of their pictures there.
constexpr int kCardRow = 520;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

// The leftmost column of the centre row in the card's face colour, from x on; -1 when none.
int FaceEdge(const Picture& p, unsigned face, int from = 0) {
    for (int x = from; x < p.width; ++x)
        if (p.Share(x, kCardRow, x + 1, kCardRow + 1, face) > 0.5) return x;
    return -1;
}

}  // namespace

// The menu in a window: at rest the centred card stands in the middle, 340 wide, with the next
// one peeking in at the side; after a swipe the classic card glides in and comes to rest where
// the first one stood, the first now peeking at the other side. The banner runs along the bottom.
TEST(MenuWindowScenario, TheCarouselRestsGlidesAndRestsAgain) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("menu-window");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    WriteText(dir / "s.txt",
              "wait 2\nclick Canvas/BackBtn\nframes 2\nad close\nwait 1\n"
              "screenshot " +
                  shot("rest.png") +
                  "\n"
                  "swipe 420 440 120 440 0.3\nwait 0.15\n"
                  "screenshot " +
                  shot("glide.png") +
                  "\n"
                  "wait 1\n"
                  "screenshot " +
                  shot("classic.png") + "\n");
    const auto r = RunPlozar({"--seed", "1", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "s.txt").string()},
                             "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const Picture rest = LoadPicture(dir / "rest.png");
    ASSERT_TRUE(rest.pixels) << "rest.png is a PNG";
    ASSERT_EQ(rest.width, 540) << "the screenshot has the window's width";
    EXPECT_NEAR(FaceEdge(rest, kCubeFace), 100, 3) << "the cube card centred, 340 wide";
    EXPECT_NEAR(FaceEdge(rest, kCubeFace, 270), 420, 3) << "its right margin ends at 440";
    EXPECT_NEAR(FaceEdge(rest, kClassicFace), 487, 3) << "the classic card peeks in, smaller";
    EXPECT_GT(rest.Share(110, 911, 430, 959, 0x2B5C73), 0.6) << "the banner strip";

    // Released with the content 300 px to the left: the classic card's left edge then stood
    // at about 187 (170 once grown) and glides toward 100.
    const Picture glide = LoadPicture(dir / "glide.png");
    ASSERT_TRUE(glide.pixels) << "glide.png is a PNG";
    const int gliding = FaceEdge(glide, kClassicFace);
    EXPECT_GT(gliding, 105) << "still on its way";
    EXPECT_LT(gliding, 190) << "and moving toward the centre";

    const Picture classic = LoadPicture(dir / "classic.png");
    ASSERT_TRUE(classic.pixels) << "classic.png is a PNG";
    EXPECT_NEAR(FaceEdge(classic, kClassicFace), 100, 3) << "the classic card came to rest";
    // The cube card, shrunk about its centre at -100, shows its right margin (beside its
    // picture, which ends at 35) at the left edge.
    EXPECT_NEAR(FaceEdge(classic, kCubeFace), 35, 3) << "the cube card peeks in at the left";
}
