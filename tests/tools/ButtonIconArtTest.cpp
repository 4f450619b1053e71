/*
 * Draws the named button icons and checks their pixels: how much is covered, clear margins, white
 * colour, soft edges, and that no two are alike. Two helpers count pixels at an alpha threshold of
 * 127, one inside a single icon and one between two icons of the same size. The last case loads
 * the PNG files from the folder given by the PLOZAR_BUILD_ICONS macro and compares their alpha
 * with a fresh drawing, so the icons must have been written before it runs.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "ButtonIconArt.h"

namespace {

using tools::DrawButtonIcon;
using tools::IconImage;

constexpr int kSize = 128;

// Counts the pixels that are more than half opaque; the comparison gives 0 or 1, which is added to
// the sum.
int Covered(const IconImage& icon) {
    int n = 0;
    for (int y = 0; y < icon.size; ++y)
        for (int x = 0; x < icon.size; ++x)
            n += icon.alpha(x, y) > 127;
    return n;
}

// Counts the pixels that are more than half opaque in one icon but not in the other. The loops
// follow a's size and read b at the same places, so both icons must be drawn at one size.
int Differing(const IconImage& a, const IconImage& b) {
    int n = 0;
    for (int y = 0; y < a.size; ++y)
        for (int x = 0; x < a.size; ++x)
            n += (a.alpha(x, y) > 127) != (b.alpha(x, y) > 127);
    return n;
}

}  // namespace

// Every icon is a white shape that fills a fair part of its square, keeps clear of the edges (a
// button's border never crops it) and has soft, anti-aliased edges rather than jagged ones.
TEST(ButtonIconArt, EveryIconIsAWhiteShapeInsideItsMarginWithSoftEdges) {
    // Checked before the loop, since an empty list of names would let the loop below pass without
    // looking at anything.
    ASSERT_GE(tools::ButtonIconNames().size(), 10u)
        << "settings, back, sound, music, vibration, ad";
    for (const std::string& name : tools::ButtonIconNames()) {
        const IconImage icon = DrawButtonIcon(name, kSize);
        ASSERT_EQ(icon.size, kSize) << name;
        const int covered = Covered(icon);
        // At 128 pixels a side there are 16384 in all, so the covered count must lie above 1365
        // and below 10922.
        EXPECT_GT(covered, kSize * kSize / 12) << name << " is drawn, not a speck";
        EXPECT_LT(covered, kSize * kSize * 2 / 3) << name << " is a shape, not a filled square";
        int edge = 0, soft = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int a = icon.alpha(x, y);
                // The margin is three pixels wide on all four sides, and even the faintest alpha
                // in it counts, unlike the threshold of 127 used for coverage.
                if (x < 3 || y < 3 || x >= kSize - 3 || y >= kSize - 3) edge += a > 0;
                soft += a > 20 && a < 235;
                // Pixels lie row by row with four bytes each: pixel (3, 2) starts at (2 * 128 + 3)
                // * 4 = 1036.
                const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
                // The bitwise AND is 255 just when red, green and blue all are. Fully transparent
                // pixels are held to this too.
                ASSERT_EQ(icon.rgba[i] & icon.rgba[i + 1] & icon.rgba[i + 2], 255)
                    << name << " is white, tinted by its button";
            }
        }
        EXPECT_EQ(edge, 0) << name << " keeps clear of the picture's edge";
        EXPECT_GT(soft, kSize / 2) << name << " has anti-aliased edges";
    }
}

// A switched-off icon is its switched-on one with something plainly changed, and no two icons are
// the same picture.
TEST(ButtonIconArt, OffIconsDifferFromOnIconsAndAllAreDistinct) {
    const std::pair<const char*, const char*> pairs[] = {{"Sound", "SoundOff"},
                                                         {"Music", "MusicOff"},
                                                         {"Vibration", "VibrationOff"},
                                                         {"Ad", "NoAds"}};
    for (auto [on, off] : pairs) {
        const IconImage a = DrawButtonIcon(on, kSize), b = DrawButtonIcon(off, kSize);
        ASSERT_EQ(a.size, kSize) << on;
        ASSERT_EQ(b.size, kSize) << off;
        // The two must differ in more than 16384 / 40 = 409 pixels.
        EXPECT_GT(Differing(a, b), kSize * kSize / 40) << off << " tells itself from " << on;
    }
    const auto& names = tools::ButtonIconNames();
    // Starting j after i compares each pair once and never an icon with itself. At 64 pixels a
    // side, more than 64 of the 4096 pixels must differ.
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_GT(Differing(DrawButtonIcon(names[i], 64), DrawButtonIcon(names[j], 64)), 64)
                << names[i] << " and " << names[j] << " are different pictures";
}

TEST(ButtonIconArt, UnknownNameDrawsNothing) {
    EXPECT_EQ(DrawButtonIcon("Nope", kSize).size, 0) << "no picture for a name it does not know";
    EXPECT_EQ(DrawButtonIcon("Settings", 0).size, 0) << "no picture of no size";
}

// The build wrote every icon where the game's sprite library looks for "Icon/<name>", as the
// same picture the art draws.
TEST(ButtonIconArt, TheBuildWroteEveryIconForTheSpriteLibrary) {
    for (const std::string& name : tools::ButtonIconNames()) {
        const std::filesystem::path file =
            std::filesystem::path(PLOZAR_BUILD_ICONS) / (name + ".png");
        int w = 0, h = 0, n = 0;
        // The final 4 asks for four channels whatever the file holds, which the stride of 4 below
        // relies on; n receives the file's own channel count.
        stbi_uc* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << file << " exists and is a PNG";
        // Drawing at the file's width keeps the test free of the size the build chose.
        const IconImage drawn = DrawButtonIcon(name, w);
        EXPECT_EQ(w, h) << name << " is square";
        EXPECT_GE(w, 64) << name << " is large enough for a button";
        int differing = 0;
        // Alpha, the fourth byte of a pixel, carries the shape, so it is what gets compared; one
        // differing value fails the icon.
        for (int i = 0; i < w * h; ++i)
            differing += px[i * 4 + 3] != drawn.rgba[i * 4 + 3];
        EXPECT_EQ(differing, 0) << name << ": the file is the drawn icon";
        stbi_image_free(px);
    }
}
