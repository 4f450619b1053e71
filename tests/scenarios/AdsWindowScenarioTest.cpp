#include <gtest/gtest.h>

#include <cstdlib>

#include "Picture.h"
#include "ProcessRunner.h"

using namespace scenario;

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

}  // namespace

// In a window the banner is a strip centred along the bottom edge over the cube game, and a shown
// interstitial is a card over the whole game with the game dimmed around it.
TEST(AdsWindowScenario, TheBannerStripAndTheInterstitialCardAreDrawnOverTheGame) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    const auto dir = FreshFolder("ads-window");
    WriteText(dir / "s.txt", "wait 2\nscreenshot " + (dir / "banner.png").string() +
                                 "\nad show interstitial\nframes 10\nscreenshot " +
                                 (dir / "interstitial.png").string() + "\n");
    const auto r = RunPlozar({"--seed", "1", "--data-dir", (dir / "data").string(), "--script",
                              (dir / "s.txt").string()},
                             "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const Picture banner = LoadPicture(dir / "banner.png");
    ASSERT_TRUE(banner.pixels) << "banner.png is a PNG";
    ASSERT_EQ(banner.width, 540) << "the screenshot has the window's width";
    ASSERT_EQ(banner.height, 960) << "the screenshot has the window's height";
    // The strip, 320 x 50 at the bottom centre, in its own colour around its text.
    EXPECT_GT(banner.Share(110, 911, 430, 959, 0x2B5C73), 0.6) << "the banner strip is drawn";
    EXPECT_LT(banner.Share(0, 911, 100, 959, 0x2B5C73), 0.01) << "and only 320 wide";
    EXPECT_LT(banner.Share(110, 850, 430, 900, 0x2B5C73), 0.01) << "and only 50 high";

    const Picture card = LoadPicture(dir / "interstitial.png");
    ASSERT_TRUE(card.pixels) << "interstitial.png is a PNG";
    // The card's light face between its edge and the tagline.
    EXPECT_GT(card.Share(45, 690, 495, 710, 0xFAF6EE), 0.95) << "the card is drawn";
    // The board of its picture, and the green button.
    EXPECT_GT(card.Share(112, 292, 428, 298, 0xAE9F8F), 0.9) << "the board's frame";
    EXPECT_GT(card.Share(135, 722, 200, 735, 0x3A7D44), 0.9) << "the play button";
    // Around it the game is dimmed almost to black: no part of the bright floor shows.
    int bright = 0;
    for (int y = 850; y < 955; y += 5)
        for (int x = 5; x < 535; x += 5)
            bright += card.at(x, y)[0] > 60;
    EXPECT_EQ(bright, 0) << "the backdrop covers the game below the card";
    EXPECT_LT(card.Share(110, 911, 430, 959, 0x2B5C73), 0.01)
        << "the banner does not show through the card";
}
