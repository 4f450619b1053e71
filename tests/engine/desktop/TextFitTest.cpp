// Text that fits its box: where lines may break in each script, wrapping to the box's width, and
// best fit down to the smallest size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/LineBreaker.h"
#include "engine/desktop/TextCache.h"
#include "engine/desktop/TextFitter.h"
#include "engine/desktop/TextLayout.h"
#include "engine/desktop/TextRasterizer.h"

namespace {

using namespace engine::desktop;

// One text and where its lines may break. A position is the index of the code point that would
// start the next line, so the space stays with the line before: in "Play Again Now" the A of Again
// is at 5 and the N of Now at 11.
struct BreakCase {
    const char* name;
    const char* language;
    const char* text;
    std::vector<std::size_t> expected;  // code point positions; empty with minimum > 0: a count
    // Left at 0, the positions must equal the list exactly, so the Empty case demands no break at
    // all. Above 0 the list is ignored and only a lower bound on the number of breaks is checked.
    std::size_t minimum = 0;
};

// U+0E32 and U+0E33 lie in the gap between the first test and the second and count as no mark,
// because these vowels take up room of their own after the consonant.
bool IsThaiMark(char32_t c) {
    // Vowel signs and tone marks written above or below the consonant before them.
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, FollowTheRulesOfTheScript) {
    const BreakCase& c = GetParam();
    LineBreaker breaker(c.language);
    // Positions count code points, not bytes, so the text is decoded first: the break in "Играть
    // снова" is at 7, though 13 bytes of UTF-8 come before it.
    const std::u32string text = DecodeUtf8(c.text);
    const std::vector<std::size_t> got = breaker.Opportunities(text);
    if (c.minimum == 0) {
        EXPECT_EQ(got, c.expected) << c.text;
    } else {
        EXPECT_GE(got.size(), c.minimum) << c.text << ": breaks without spaces";
    }
    // These rules hold for each case, including those that only give a minimum. The start and the
    // end of the text are not opportunities, and the two assertions stop the test before an index
    // outside the text is read.
    for (std::size_t at : got) {
        ASSERT_GT(at, 0u);
        ASSERT_LT(at, text.size());
        EXPECT_FALSE(IsThaiMark(text[at])) << "no line starts with a mark, at " << at;
        EXPECT_NE(text[at], U'。') << "no line starts with a closing full stop";
        EXPECT_NE(text[at], U'，');
    }
}

// The lambda turns each case's name into part of the test's name, so a new case needs a name that
// is unique here and made of ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LineBreaks,
    ::testing::Values(BreakCase{"Latin", "en", "Play Again Now", {5, 11}},
                      BreakCase{"Number", "en", "Score: 2048", {7}},
                      BreakCase{"NoBreakInANumberOrApostrophe", "fr", "2048 l'heure", {5}},
                      BreakCase{"Arabic", "ar", "شاهد فيديو للمتابعة", {5, 11}},
                      BreakCase{"Russian", "ru", "Играть снова", {7}},
                      BreakCase{"Thai", "th", "ขณะนี้ไม่มีวิดีโอให้รับชม", {}, 4},
                      BreakCase{"Chinese", "zh-Hans", "暂时没有可观看的视频，请稍后再试。", {}, 8},
                      BreakCase{"Japanese", "ja", "現在視聴できる動画がありません。", {}, 6},
                      BreakCase{"Empty", "en", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample has six code points. Splitting between all of them would give five inner boundaries,
// and 5 + 1 is not below 6, so the last check passes only if some marks stay joined to their
// consonant.
TEST(LineBreaker, CharactersEndAfterTheirMarks) {
    LineBreaker breaker("th");
    const std::u32string text = DecodeUtf8("นี้ไม่");  // consonants carrying vowel and tone marks
    const std::vector<std::size_t> chars = breaker.CharacterBoundaries(text);
    ASSERT_FALSE(chars.empty());
    for (std::size_t at : chars)
        EXPECT_FALSE(IsThaiMark(text[at])) << "a character boundary before a mark at " << at;
    EXPECT_LT(chars.size() + 1, text.size()) << "marks go with their consonant";
}

// The fonts, the rasterizer and the fitter of one language, as the renderer has them.
struct Fitting {
    // Members are built in the order they are declared, not in the order of this list. The
    // rasterizer takes the fonts and the fitter takes the rasterizer, so moving a field up would
    // pass on an object that is not built yet.
    explicit Fitting(const char* language) : fonts(language), fitter(rasterizer, language) {}
    FontLibrary fonts;
    TextRasterizer rasterizer{fonts};
    TextFitter fitter;
};

struct FitCase {
    const char* name;
    const char* language;
    const char* text;
    int width;
    int height;
};

// Wrapped at the box's width: more than one line, each inside the box, together the whole text
// in its order (the spaces at the line ends left out).
class Wrapping : public ::testing::TestWithParam<FitCase> {};

TEST_P(Wrapping, LinesStayInsideTheBoxAndKeepTheText) {
    const FitCase& c = GetParam();
    Fitting f(c.language);
    TextRasterizer& rasterizer = f.rasterizer;
    TextFitter& fitter = f.fitter;
    TextBox box;
    box.size = {c.width, c.height};
    // With both sizes equal the fitter cannot shrink the text, so wrapping alone has to make it
    // fit, and the lines can be measured at 24 below.
    box.pixelSize = box.minPixelSize = 24;
    box.wrap = true;
    const TextBlock block = fitter.Fit(c.text, box);
    EXPECT_GT(block.lines.size(), 1u) << "the text needs more than one line";
    EXPECT_TRUE(block.fits) << "wide and high enough for its lines";
    EXPECT_FALSE(block.wordCut) << "every line ends where a line may end";
    std::u32string joined;
    for (const TextLine& line : block.lines) {
        EXPECT_LE(rasterizer.Measure(line.text, 24, line.direction).width, c.width)
            << EncodeUtf8(line.text);
        joined += line.text;
    }
    // Spaces are removed from both sides because wrapping drops those at the line ends. A lost or
    // doubled space therefore goes unnoticed here, while any other character must be present and
    // in reading order.
    std::u32string expected = DecodeUtf8(c.text);
    std::erase(expected, U' ');
    std::erase(joined, U' ');
    EXPECT_EQ(EncodeUtf8(joined), EncodeUtf8(expected)) << "nothing lost or reordered";
    const TextImage image = rasterizer.Render(block.lines, block.pixelSize);
    EXPECT_EQ(image.width, block.width) << "drawn as wide as measured";
    EXPECT_EQ(image.height, block.height) << "drawn as high as measured";
}

// Each text must be too long for one line of its width at size 24, or the check for more than one
// line fails.
INSTANTIATE_TEST_SUITE_P(
    Languages, Wrapping,
    ::testing::Values(
        FitCase{"English", "en", "No video is available right now. Please try again later.", 260,
                200},
        FitCase{"German", "de", "Gerade ist kein Video verfügbar. Bitte versuche es später erneut.",
                260, 200},
        FitCase{"Thai", "th", "ขณะนี้ไม่มีวิดีโอให้รับชม โปรดลองอีกครั้งภายหลัง", 200, 200},
        FitCase{"Chinese", "zh-Hans", "暂时没有可观看的视频，请稍后再试。", 200, 200},
        FitCase{"Arabic", "ar", "لا يوجد فيديو متاح الآن. يرجى المحاولة لاحقًا.", 200, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFitter, AWrappedRightToLeftParagraphKeepsItsDirectionOnEveryLine) {
    Fitting f("ar");
    TextFitter& fitter = f.fitter;
    TextBox box;
    // The height plays no part in this test, which looks at the lines and their direction and not
    // at whether the block fits.
    box.size = {150, 0};
    box.pixelSize = box.minPixelSize = 24;
    box.wrap = true;
    // The second line starts with the number, which alone would read left to right.
    const TextBlock block = fitter.Fit("أفضل نتيجة حتى الآن 2048 نقطة", box);
    ASSERT_GT(block.lines.size(), 1u);
    for (const TextLine& line : block.lines)
        EXPECT_EQ(line.direction, BaseDirection::RightToLeft) << EncodeUtf8(line.text);
}

// Best fit takes the largest size at which the text fits, and no more.
TEST(TextFitter, BestFitTakesTheLargestSizeThatFits) {
    Fitting f("en");
    TextFitter& fitter = f.fitter;
    struct Case {
        const char* text;
        glm::ivec2 size;
        bool wrap;
    };
    // The last two cases share text and box and differ in wrapping alone, so the search for a size
    // is tried both with several lines allowed and with one.
    const Case cases[] = {
        {"Best Score : 9999999", {260, 50}, true},
        {"Watch a video to continue", {240, 80}, true},
        {"Watch a video to continue", {240, 80}, false},
    };
    for (const Case& c : cases) {
        TextBox box;
        box.size = c.size;
        box.pixelSize = 60;
        box.minPixelSize = 8;
        box.wrap = c.wrap;
        const TextBlock block = fitter.Fit(c.text, box);
        EXPECT_TRUE(block.fits) << c.text;
        // Staying strictly below 60 also keeps the next size up within the permitted range, so its
        // failure below is about room and not about the limit.
        EXPECT_LT(block.pixelSize, 60) << c.text << " had to shrink";
        EXPECT_GE(block.pixelSize, 8);
        EXPECT_LE(block.width, c.size.x) << c.text;
        EXPECT_LE(block.height, c.size.y) << c.text;
        if (!c.wrap) {
            EXPECT_EQ(block.lines.size(), 1u) << "without wrapping, one line";
        }
        // Equal sizes leave the fitter one size to try. If it settled on 20, this asks for exactly
        // 21 and expects a refusal, which shows that the search did not stop too early.
        TextBox larger = box;
        larger.pixelSize = larger.minPixelSize = block.pixelSize + 1;
        EXPECT_FALSE(fitter.Fit(c.text, larger).fits) << c.text << ": one size up does not fit";
    }
    // The other side of best fit: pixelSize is an upper limit, so spare room does not make the
    // text grow past 30.
    TextBox roomy;
    roomy.size = {500, 100};
    roomy.pixelSize = 30;
    roomy.minPixelSize = 8;
    roomy.wrap = true;
    EXPECT_EQ(fitter.Fit("Play Again", roomy).pixelSize, 30) << "what fits keeps its size";
}

TEST(TextFitter, TooMuchTextAtTheSmallestSizeSaysItDoesNotFit) {
    Fitting f("de");
    TextRasterizer& rasterizer = f.rasterizer;
    TextFitter& fitter = f.fitter;
    TextBox box;
    // Even at 16 the sentence needs more height than 20, so the fitter gives up at the minimum but
    // still returns a block that can be drawn.
    box.size = {60, 20};
    box.pixelSize = 30;
    box.minPixelSize = 16;
    box.wrap = true;
    const TextBlock tall = fitter.Fit("Sieh dir ein Video an, um weiterzuspielen", box);
    EXPECT_FALSE(tall.fits);
    EXPECT_EQ(tall.pixelSize, 16) << "drawn at the smallest size";

    // The height is now ample, which leaves the width as the only obstacle: 21 letters in 60
    // pixels would have less than 3 pixels each.
    box.size = {60, 400};
    const TextBlock cut = fitter.Fit("Donaudampfschifffahrt", box);
    EXPECT_TRUE(cut.wordCut) << "a word wider than the box is cut";
    EXPECT_FALSE(cut.fits) << "and a cut word is no fit";
    EXPECT_GT(cut.lines.size(), 1u);
    for (const TextLine& line : cut.lines)
        EXPECT_LE(rasterizer.Measure(line.text, 16).width, 60) << EncodeUtf8(line.text);
}

TEST(TextCache, AnotherBoxIsAnotherPicture) {
    FontLibrary fonts("en");
    TextRasterizer rasterizer(fonts);
    TextCache cache(rasterizer);
    TextBox wide;
    wide.size = {600, 100};
    wide.pixelSize = 30;
    wide.minPixelSize = 10;
    wide.wrap = true;
    TextBox narrow = wide;
    narrow.size = {120, 100};
    // Both references are used after later calls to Get, so adding an entry to the cache must not
    // move the ones already there. Comparing addresses is also how the test tells a reused entry
    // from a new one.
    TextEntry& a = cache.Get("Watch a video to continue", wide);
    TextEntry& b = cache.Get("Watch a video to continue", narrow);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(&a, &cache.Get("Watch a video to continue", wide)) << "the same box reuses it";
    EXPECT_GT(a.image.width, b.image.width) << "the narrow box wraps";
    EXPECT_LE(b.image.width, 120);
    EXPECT_TRUE(a.fits);
    EXPECT_TRUE(b.fits);
}

}  // namespace
