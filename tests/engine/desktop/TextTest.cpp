#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/TextCache.h"
#include "engine/desktop/TextLayout.h"
#include "engine/desktop/TextRasterizer.h"

namespace {

using namespace engine::desktop;

struct Sample {
    const char* language;
    const char* text;
};

// What the game shows in each language it speaks: every code point must come from a font that has
// it (fontconfig would otherwise hand back a font that draws boxes).
const Sample kSamples[] = {
    {"en", "Best score: 2048"},
    {"ru", "Лучший счёт: 2048"},
    {"ar", "أفضل نتيجة: 2048"},
    {"th", "คะแนนสูงสุด 2048"},
    {"zh-Hans", "最高分：2048 继续游戏"},
    {"zh-Hant", "最高分：2048 繼續遊戲"},
    {"ja", "ハイスコア：2048 ゲームを続ける"},
    {"ko", "최고 점수: 2048 계속하기"},
    {"fr", "Meilleur score : 2048, à bientôt"},
    {"de", "Höchste Punktzahl: 2048 – weiter"},
    {"es", "¡Mejor puntuación: 2048! Señor"},
};

class SampleText : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleText, RendersWithNoMissingGlyphs) {
    FontLibrary fonts(GetParam().language);
    ASSERT_TRUE(fonts.ok()) << "a font exists for " << GetParam().language;
    const std::u32string text = DecodeUtf8(GetParam().text);
    for (const TextRun& run : LayoutLine(text, fonts)) {
        for (std::size_t i = 0; i < run.length; ++i) {
            const char32_t cp = text[run.begin + i];
            EXPECT_TRUE(fonts.Covers(run.face, cp))
                << "U+" << std::hex << static_cast<unsigned>(cp) << " in '" << GetParam().text
                << "' drawn with " << fonts.face(run.face).family;
        }
    }
    TextRasterizer rasterizer(fonts);
    const TextImage image = rasterizer.Render(GetParam().text, 24);
    EXPECT_EQ(image.missingGlyphs, 0) << "every glyph found";
    EXPECT_GT(image.width, 24 * 4) << "the text takes room";
    int inked = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        inked += image.rgba[i] > 128;
    EXPECT_GT(inked, 100) << "glyphs were drawn";
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleText, ::testing::ValuesIn(kSamples),
                         [](const auto& info) {
                             std::string name = info.param.language;
                             std::erase(name, '-');
                             return name;
                         });

// Chinese, Japanese and Korean share characters but not their shapes: each language gets its own
// face, not just the first one that has the character.
TEST(FontLibrary, HanCharactersComeFromTheLanguagesOwnFace) {
    FontLibrary simplified("zh-Hans"), traditional("zh-Hant"), japanese("ja");
    const char32_t han = U'分';
    const std::string a = simplified.face(simplified.FaceFor(han)).family;
    const std::string b = traditional.face(traditional.FaceFor(han)).family;
    const std::string c = japanese.face(japanese.FaceFor(han)).family;
    EXPECT_NE(a, b) << "Simplified and Traditional Chinese use different faces";
    EXPECT_NE(a, c) << "Chinese and Japanese use different faces";
}

TEST(TextLayout, MixedArabicLatinAndDigitsRunInVisualOrder) {
    FontLibrary fonts("ar");
    const std::u32string text = DecodeUtf8("مرحبا 2048 abc");
    const std::vector<TextRun> runs = LayoutLine(text, fonts);
    ASSERT_GE(runs.size(), 3u) << "Arabic, digits and Latin are separate runs";
    // A right-to-left paragraph: the first words read are on the right.
    EXPECT_EQ(runs.front().script, Script::Latin) << "Latin, last in reading, is leftmost";
    EXPECT_FALSE(runs.front().rtl());
    EXPECT_EQ(runs.back().script, Script::Arabic) << "Arabic, first in reading, is rightmost";
    EXPECT_TRUE(runs.back().rtl());
    bool digitsInMiddle = false;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (std::u32string_view(text).substr(runs[i].begin, runs[i].length).find(U"2048") !=
            std::u32string_view::npos)
            digitsInMiddle = true;
    EXPECT_TRUE(digitsInMiddle) << "the number sits between them";
}

// Ink of the picture's columns, summed over a span of it.
int InkBetween(const TextImage& image, int x0, int x1) {
    int ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x < x1; ++x)
            ink += image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
    return ink;
}

TEST(TextRasterizer, ArabicGlyphsRunRightToLeft) {
    FontLibrary fonts("ar");
    TextRasterizer rasterizer(fonts);
    // A heavy letter, then a thin one: read right to left, the heavy one must be on the right.
    const TextImage image = rasterizer.Render("ش   ا", 48);
    ASSERT_GT(image.width, 20);
    const int third = image.width / 3;
    EXPECT_GT(InkBetween(image, image.width - third, image.width), 2 * InkBetween(image, 0, third))
        << "the first letter (sheen) is drawn at the right";
}

TEST(TextCache, TheSameTextReusesItsPictureAndUnusedOnesAreDropped) {
    FontLibrary fonts("en");
    TextRasterizer rasterizer(fonts);
    TextCache cache(rasterizer);
    TextEntry& first = cache.Get("Score 10", 32);
    first.texture = 42;  // as the renderer would after uploading
    TextEntry& again = cache.Get(std::string("Score ") + "10", 32);
    EXPECT_EQ(&first, &again) << "the same string and size give the same cached picture";
    EXPECT_EQ(cache.renders(), 1u) << "rendered once";
    EXPECT_NE(&cache.Get("Score 10", 40), &first) << "another size is another picture";
    EXPECT_NE(&cache.Get("Score 11", 32), &first) << "another text is another picture";

    for (int frame = 0; frame < 5; ++frame) {
        cache.Get("Score 11", 32);
        cache.EndFrame(2);
    }
    EXPECT_EQ(cache.size(), 1u) << "only the text still in use is kept";
    ASSERT_EQ(cache.released().size(), 1u) << "the dropped picture's texture is handed back";
    EXPECT_EQ(cache.released()[0], 42u);
}

}  // namespace
