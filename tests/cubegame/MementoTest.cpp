/*
 * Checks how a game is turned into one preference text and read back. A Memento collects score,
 * cube records and colours and writes them together in SaveStageInfo; on the way back GetStageInfo
 * tells whether the text is usable, and ReloadStageInfo then fills the values the getters return.
 * The SaveText cases cover the vector and colour texts that the stored members are made of.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "cubegame/Memento.h"
#include "cubegame/SaveText.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

using cubegame::Memento;

namespace {

// Builds a record whose members are all text. VectorText keeps one decimal, so a position loses
// its finer digits here, before the Memento sees it.
Memento::Record CubeRecord(glm::vec3 p, glm::vec4 q, int index) {
    Memento::Record r;
    r["position"] = cubegame::VectorText({p.x, p.y, p.z});
    r["rotation"] = cubegame::VectorText({q.x, q.y, q.z, q.w});
    r["cubeIndex"] = std::to_string(index);
    return r;
}

}  // namespace

TEST(Memento, WritesTheExactTextLayout) {
    engine::Preferences prefs;
    Memento m(prefs);
    m.SaveScore(120);
    m.SaveCubeInfo(CubeRecord({1.26f, 1.25f, -12.34f}, {0, 0, 0, 1}, 3));
    m.SaveCubeInfo(CubeRecord({-1.24f, -0.04f, 20.0f}, {0.1f, 0.2f, 0.3f, 0.9f}, 0));
    m.SaveBgColor({1.0f, 0.5f, 0.0f, 0.5f});
    m.SaveWallColor({1, 1, 1, 1});
    m.SaveStageInfo();
    // The comparison covers every space and the member order. The height 1.25 is an exact tie and
    // goes up to 1.3, and -0.04 becomes 0.0 without a minus sign. The colours are stored without a
    // hash.
    EXPECT_EQ(prefs.GetString("Memento"),
              "{\"score\":\"120\", \"cubesInfo\":[ "
              "{\"position\":\"(1.3, 1.3, -12.3)\", \"rotation\":\"(0.0, 0.0, 0.0, 1.0)\", "
              "\"cubeIndex\":\"3\"}, "
              "{\"position\":\"(-1.2, 0.0, 20.0)\", \"rotation\":\"(0.1, 0.2, 0.3, 0.9)\", "
              "\"cubeIndex\":\"0\"} ], "
              "\"bgColor\":\"FF800080\", \"wallColor\":\"FFFFFFFF\"}")
        << "alpha 0.5 is 127.5, rounded to the even 128 = 80; x 1.26 is written 1.3";
}

TEST(Memento, SavingWithNoCubeRecordWritesNothing) {
    engine::Preferences prefs;
    // A text the Memento would never write itself, so that any write at all would show.
    prefs.SetString("Memento", "previous");
    Memento m(prefs);
    m.SaveScore(5);
    m.SaveStageInfo();
    EXPECT_EQ(prefs.GetString("Memento"), "previous") << "the stored game stays as it was";
}

TEST(Memento, RoundTripsScoreRecordsAndColours) {
    engine::Preferences prefs;
    {
        // The writer lives only in this block, so the reader below can get its values from nowhere
        // but the preferences.
        Memento m(prefs);
        m.SaveScore(42);
        m.SaveCubeInfo(CubeRecord({1, 2, 3}, {0, 0, 0, 1}, 5));
        m.SaveBgColor({0.2f, 0.4f, 0.6f, 1.0f});
        m.SaveWallColor({0.0f, 0.0f, 0.0f, 1.0f});
        m.SaveStageInfo();
    }
    Memento r(prefs);
    ASSERT_TRUE(r.GetStageInfo().has_value()) << "the saved game reads back";
    r.ReloadStageInfo();
    EXPECT_EQ(r.GetScore(), 42) << "the saved score";
    ASSERT_EQ(r.GetCubesInfo().size(), 1u) << "the one saved cube record";
    EXPECT_EQ((*r.GetCubesInfo()[0])["cubeIndex"], "5") << "the saved cube index";
    // 0.4 * 255 is 102, so the green comes back as 102 / 255. The wall colour can be compared
    // exactly because 0 and 1 are the ends of the byte range.
    EXPECT_NEAR(r.GetBgColor().g, 0.4f, 0.5f / 255.0f)
        << "the background's green, to one step of 255";
    EXPECT_EQ(r.GetWallColor(), glm::vec4(0, 0, 0, 1)) << "the saved wall colour";
}

TEST(Memento, UnusableTextsMeanNoSavedGame) {
    // The last text is the one well-formed object in the list and is refused for its size: the
    // filler alone is 1024 * 1024 characters. The array and the quoted string are valid JSON too,
    // but a saved game has to be an object.
    const std::string cases[] = {
        "",
        "garbage",
        "[1, 2]",
        "\"just a string\"",
        "{\"score\":\"1\", \"cubesInfo\":[ ",
        std::string(70, '[') + std::string(70, ']'),
        "{\"a\":\"" + std::string(1024 * 1024, 'x') + "\"}",
    };
    for (const std::string& text : cases) {
        engine::Preferences prefs;
        prefs.SetString("Memento", text);
        engine::Log::Capture capture;
        Memento m(prefs);
        // Cut to 40 characters so that a failure does not print the megabyte text.
        EXPECT_FALSE(m.GetStageInfo().has_value()) << text.substr(0, 40);
    }
}

// A bad member costs only itself: the game still counts as saved, and each getter falls back on
// its own.
TEST(Memento, MalformedMembersFallBack) {
    engine::Preferences prefs;
    prefs.SetString("Memento",
                    "{\"score\": \"12abc\", \"cubesInfo\": [ 7, {\"cubeIndex\": \"1\"} ], "
                    "\"bgColor\": \"nothex\"}");
    Memento m(prefs);
    ASSERT_TRUE(m.GetStageInfo().has_value()) << "any JSON layout is read";
    m.ReloadStageInfo();
    EXPECT_EQ(m.GetScore(), 0) << "a malformed score is 0";
    // The 7 keeps its place as an empty slot, so a reader has to test each record before using it.
    ASSERT_EQ(m.GetCubesInfo().size(), 2u) << "both records are kept as slots";
    EXPECT_FALSE(m.GetCubesInfo()[0].has_value()) << "a non-object record is an empty slot";
    EXPECT_TRUE(m.GetCubesInfo()[1].has_value()) << "an object record is kept";
    EXPECT_EQ(m.GetBgColor(), glm::vec4(1.0f)) << "a malformed colour is white";
    EXPECT_EQ(m.GetWallColor(), glm::vec4(1.0f)) << "a missing colour is white";
}

TEST(Memento, ScoreIsAWholeNumberWrittenAsTextOrAsANumber) {
    struct Case {
        const char* score;  // the member's JSON value as stored
        int expected;
    };
    // Accepted are plain digits from 0 to 2147483647, the largest 32-bit int, quoted or not; one
    // more gives 0 instead of wrapping. 96.0 is refused though its value is whole, because it is
    // written with a fraction. Quoted text may hold no sign, space or point.
    const Case cases[] = {
        {"\"96\"", 96},
        {"96", 96},
        {"0", 0},
        {"\"2147483647\"", 2147483647},
        {"2147483647", 2147483647},
        {"96.5", 0},
        {"96.0", 0},
        {"\"96.5\"", 0},
        {"-5", 0},
        {"\"-5\"", 0},
        {"2147483648", 0},
        {"\"2147483648\"", 0},
        {"18446744073709551615", 0},
        {"1e30", 0},
        {"\" 96\"", 0},
        {"\"+96\"", 0},
        {"\"\"", 0},
        {"true", 0},
        {"null", 0},
        {"[96]", 0},
    };
    for (const Case& c : cases) {
        engine::Preferences prefs;
        // The score is pasted in raw, so the quotes inside a case decide whether JSON sees text or
        // a number.
        prefs.SetString("Memento", std::string("{\"score\":") + c.score + ", \"cubesInfo\":[ ]}");
        Memento m(prefs);
        ASSERT_TRUE(m.GetStageInfo().has_value()) << c.score;
        m.ReloadStageInfo();
        EXPECT_EQ(m.GetScore(), c.expected) << "score " << c.score;
    }
}

TEST(Memento, ClearKeepsTheKeyWithAnEmptyText) {
    engine::Preferences prefs;
    prefs.SetString("Memento", "{\"score\":\"3\"}");
    Memento m(prefs);
    m.Clear();
    EXPECT_TRUE(prefs.HasKey("Memento")) << "a cleared game keeps its preference key";
    EXPECT_EQ(prefs.GetString("Memento"), "") << "a cleared game is an empty text";
    // A new Memento is asked, so the answer comes from the stored text and not from what m holds.
    EXPECT_FALSE(Memento(prefs).GetStageInfo().has_value()) << "a cleared game is no saved game";
}

TEST(SaveText, VectorTextsParseOnlyWhenWholeAndFinite) {
    struct Case {
        const char* text;
        std::size_t count;
        bool ok;
    };
    // The number of components must match the count exactly, and spaces around a number are
    // allowed. 1e40 is refused because it is beyond the range of a float, about 3.4e38.
    const Case cases[] = {
        {"(1.5, 0.5, -12.3)", 3, true},    {"( 1 ,2,3 )", 3, true},    {"(1.5, 0.5)", 3, false},
        {"(1, 2, 3, 4)", 3, false},        {"(1, nan, 3)", 3, false},  {"(1, inf, 3)", 3, false},
        {"(1, 2x, 3)", 3, false},          {"(1,, 3)", 3, false},      {"", 3, false},
        {"(0.0, 0.0, 0.0, 1.0)", 4, true}, {"(1e40, 0, 0)", 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cubegame::ParseVectorText(c.text, c.count).has_value(), c.ok) << c.text;
    }
    const auto v = cubegame::ParseVectorText("(1.5, 0.5, -12.3)", 3);
    ASSERT_TRUE(v) << "a whole vector text parses";
    EXPECT_FLOAT_EQ((*v)[2], -12.3f) << "the third component as written";
}

TEST(SaveText, ColourTextRoundsHalfToEvenAndClamps) {
    EXPECT_EQ(cubegame::ColorText({1, 1, 1, 1}), "FFFFFFFF") << "white";
    // 0.5 * 255 is 127.5 and becomes 128, hex 80; 2.0 is held to FF and -1.0 to 00.
    EXPECT_EQ(cubegame::ColorText({0.5f, 2.0f, -1.0f, 0.5f}), "80FF0080")
        << "half rounds to the even 128, out-of-range parts clamp";
    EXPECT_EQ(cubegame::ColorText({0.2f, 0.6f, 0.0f, 1.0f}),
              "3399"
              "00FF")
        << "51 and 153";
    const auto c = cubegame::ParseHtmlColor("#FF800080");
    ASSERT_TRUE(c) << "a colour with its hash and eight digits parses";
    // The digits run red, green, blue, alpha, so green is the second pair, and each byte is
    // divided by 255.
    EXPECT_NEAR(c->g, 128.0f / 255.0f, 1e-6f) << "the green of 80 hex";
    EXPECT_FALSE(cubegame::ParseHtmlColor("#12345").has_value()) << "five digits are no colour";
    EXPECT_FALSE(cubegame::ParseHtmlColor("FF800080").has_value())
        << "an HTML colour needs its leading hash";
}
