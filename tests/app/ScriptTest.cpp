/*
 * Checks scripts from parsing to playing. ParseScript takes the text and a ScriptAbilities saying
 * what the program offers, and gives back either a list of commands or an error with its line
 * number. ScriptPlayer takes that list and is driven by a loop that calls BeforeFrame, stops
 * unless the status is Running, and then runs one world frame. BeforeFrame has to come first,
 * because the input or call it feeds in is picked up by the frame after it.
 */
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/MessageReceiver.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using app::ParseScript;
using app::ScriptAbilities;
using app::ScriptPlayer;

namespace {
// Knows a single scene, Demo, and leaves the other abilities at their defaults, under which the ad
// command is refused.
ScriptAbilities Basic() {
    ScriptAbilities a;
    a.sceneExists = [](const std::string& s) { return s == "Demo"; };
    return a;
}
}  // namespace

TEST(Script, RejectsTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"press 10\n", "line 1: expected 'press X Y'"},
        {"# note\n\nmove a b\n", "line 3: 'a' is not a number"},
        {"wait -1\n", "line 1: wait needs seconds >= 0"},
        {"frames 1.5\n", "line 1: frames needs a whole number"},
        {"key Banana\n", "line 1: unknown key 'Banana'"},
        {"focus maybe\n", "line 1: expected 'focus lost' or 'focus gained'"},
        {"load Nowhere\n", "line 1: no scene named 'Nowhere'"},
        {"wait 1 2\n", "line 1: expected 'wait SECONDS'"},
        // Past what a frame count or a coordinate holds: converting it would be undefined.
        {"wait 1\nframes 1e300\n", "line 2: '1e300' is out of range in 'frames N'"},
        {"frames 10000000000000000\n", "line 1: '10000000000000000' is out of range"},
        {"press 1e39 5\n", "line 1: '1e39' is out of range in 'press X Y'"},
        {"wait 1e300\n", "line 1: '1e300' is out of range"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseScript(c.text, Basic());
        EXPECT_FALSE(parsed.ok()) << "a bad script is rejected: " << c.text;
        // A substring match, because some rows leave out the end of the message, such as the "in
        // 'frames N'" that follows "is out of range".
        EXPECT_NE(parsed.error.find(c.error), std::string::npos)
            << "the error names the line and the fault: " << parsed.error;
        EXPECT_TRUE(parsed.commands.empty()) << "nothing of a rejected script runs";
    }
}

// A rejected word is quoted as a short excerpt with its bytes visible, however long it is.
TEST(Script, ErrorsQuoteAShortVisibleExcerpt) {
    // One word of 50 million bytes. The excerpt expected for it is 86 characters: 25 up to and
    // including the opening quote, 40 of the word, 4 for the dots and closing quote, and 17 for
    // the byte count.
    const std::string huge(50'000'000, 'q');
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {huge + "\n", "line 1: unknown command '" + std::string(40, 'q') + "...' (50000000 bytes)"},
        {std::string("ju\0mp 3\n", 9), "line 1: unknown command 'ju\\0mp'"},
        {"move 1\x1b[2J 2\n", "line 1: '1\\x1B[2J' is not a number"},
        {"key " + std::string(100, 'K') + "\n",
         "line 1: unknown key '" + std::string(40, 'K') + "...' (100 bytes)"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseScript(c.text, Basic());
        EXPECT_FALSE(parsed.ok()) << "a bad line rejects the script: " << c.error;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos)
            << "the error quotes an excerpt of the fault: " << parsed.error.substr(0, 200);
        EXPECT_LT(parsed.error.size(), 200u) << "the message stays short";
    }
}

TEST(Script, CommentsAndBlankLinesAreSkipped) {
    const auto parsed =
        ParseScript("# start\n  wait 0.5   # half a second\n\npress 1 2\nkey f11\n", Basic());
    ASSERT_TRUE(parsed.ok()) << "comments and blank lines parse: " << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 3u) << "comments and blank lines are no commands";
    EXPECT_EQ(parsed.commands[1].line, 4) << "a command keeps the line number it was written on";
}

// Each input command takes a frame of its own, and waits count game time.
TEST(ScriptPlayer, InputCommandsLandOnTheirFrames) {
    engine::World world;
    engine::Input& input = engine::Input::Install(world);
    const auto parsed =
        ParseScript("wait 0.5\npress 10 20\nrelease 10 20\nframes 2\nmove 5 5\n", Basic());
    ASSERT_TRUE(parsed.ok()) << "a script of waits and pointer moves parses: " << parsed.error;
    ScriptPlayer player(parsed.commands, world, input, {});
    std::vector<std::pair<long long, std::string>> seen;
    for (int guard = 0; guard < 200; ++guard) {
        if (player.BeforeFrame() != ScriptPlayer::Status::Running) break;
        world.Frame(1.0f / 60.0f);
        // Asked after the frame has run, while the button change still belongs to it; a check
        // before Frame would see the previous frame's state.
        if (input.GetMouseButtonDown(0)) seen.emplace_back(world.time().frameCount, "down");
        if (input.GetMouseButtonUp(0)) seen.emplace_back(world.time().frameCount, "up");
    }
    const std::vector<std::pair<long long, std::string>> expected = {{31, "down"}, {32, "up"}};
    EXPECT_EQ(seen, expected) << "the press comes after 30 frames of waiting, the release next";
    // At 60 frames a second the wait takes frames 1 to 30, press and release take 31 and 32, the
    // frames command 33 and 34, and the move 35. The loop breaks before running another frame, so
    // the count holds no extra one.
    EXPECT_EQ(world.time().frameCount, 35) << "frames 2 then the move's own frame";
    EXPECT_EQ(input.mousePosition(), glm::vec2(5, 5))
        << "the move command puts the pointer where it says";
}

TEST(ScriptPlayer, AFailingHookStopsTheRunNamingTheLine) {
    engine::World world;
    engine::Input& input = engine::Input::Install(world);
    const auto parsed = ParseScript("wait 0\ndump /x\n", Basic());
    ASSERT_TRUE(parsed.ok()) << "a wait and a dump parse: " << parsed.error;
    ScriptPlayer::Hooks hooks;
    hooks.dump = [](const std::string&) { return std::string("disk full"); };
    ScriptPlayer player(parsed.commands, world, input, hooks);
    // A single call reaches the dump: wait 0 takes no frame, so the player goes on to the next
    // command at once, and the text returned by the hook makes it fail.
    EXPECT_EQ(player.BeforeFrame(), ScriptPlayer::Status::Failed)
        << "a hook's failure ends the run";
    EXPECT_EQ(player.error(), "script line 2: disk full")
        << "the failure names the script line and the hook's reason";
}

// The advertisement commands: each action has its own words, and the kinds and switches are
// checked with the rest of the script.
TEST(Script, AdvertisementCommandsAreCheckedWordByWord) {
    ScriptAbilities abilities = Basic();
    abilities.ads = true;
    // Words land in fields by meaning: the action in text, the kind in arg, the switch in flag. So
    // "ad fill rewarded off" gives fill, rewarded and false, while fail-show has no kind and its
    // switch follows the action directly.
    const auto parsed = ParseScript(
        "ad close\nad fill rewarded off\nad fill banner on\nad fail-show on\nad show "
        "interstitial\n",
        abilities);
    ASSERT_TRUE(parsed.ok()) << "the ad commands parse where ads are available: " << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 5u) << "five ad lines, five commands";
    EXPECT_EQ(parsed.commands[0].text, "close") << "the action of the first ad line";
    EXPECT_EQ(parsed.commands[1].text, "fill") << "the action of the second ad line";
    EXPECT_EQ(parsed.commands[1].arg, "rewarded") << "the kind the fill applies to";
    EXPECT_FALSE(parsed.commands[1].flag) << "'off' turns the fill off";
    EXPECT_TRUE(parsed.commands[2].flag) << "'on' turns the fill on";
    EXPECT_EQ(parsed.commands[3].text, "fail-show") << "the failing show has its own action word";
    EXPECT_TRUE(parsed.commands[3].flag) << "'on' turns the failing show on";
    EXPECT_EQ(parsed.commands[4].arg, "interstitial") << "the kind the show is for";

    for (const char* bad : {"ad\n", "ad open\n", "ad close now\n", "ad fill video on\n",
                            "ad fill banner\n", "ad fill banner maybe\n", "ad fail-show\n",
                            "ad fail-show yes\n", "ad show\n", "ad show everything\n"}) {
        const auto rejected = ParseScript(std::string("wait 1\n") + bad, abilities);
        EXPECT_FALSE(rejected.ok()) << "a malformed ad line is rejected: " << bad;
        EXPECT_EQ(rejected.error.rfind("line 2: ", 0), 0u) << bad << ": " << rejected.error;
    }
    const auto without = ParseScript("ad close\n", Basic());
    EXPECT_NE(without.error.find("ad is not available"), std::string::npos)
        << "without ads the ad command is refused: " << without.error;
}

// A call by name takes the object, the method and the rest of the line as its text; a text in
// double quotes is taken as written between them (blanks at its ends, or nothing at all). A line
// without a text is rejected with the rest of the script.
TEST(Script, NativeCallsTakeTheRestOfTheLineAsTheirText) {
    struct Case {
        const char* line;
        const char* object;
        const char* method;
        const char* text;
    };
    // Blanks inside an unquoted text are kept, while those around it and a trailing comment are
    // dropped, as the second row shows. Quotes count as a pair; a lone opening quote stays part of
    // the text.
    const Case cases[] = {
        {"native IOSCallBack ShowRwardVideoCallback true", "IOSCallBack", "ShowRwardVideoCallback",
         "true"},
        {"  native SystemCallback IsPad   two  words  # why", "SystemCallback", "IsPad",
         "two  words"},
        {"native SystemCallback IsPad \" True \"", "SystemCallback", "IsPad", " True "},
        {"native Canvas/Panel Open \"\"", "Canvas/Panel", "Open", ""},
        {"native A B \"half", "A", "B", "\"half"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseScript(std::string(c.line) + "\n", Basic());
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u) << "one line, one call";
        const app::ScriptCommand& cmd = parsed.commands[0];
        EXPECT_EQ(cmd.kind, app::ScriptCommand::Kind::Native)
            << "a native line is a call by name: " << c.line;
        EXPECT_EQ(cmd.text, c.object) << "the object called: " << c.line;
        EXPECT_EQ(cmd.arg, c.method) << "the method called: " << c.line;
        EXPECT_EQ(cmd.message, c.text) << "the text handed over: " << c.line;
    }
    // In the last one the comment is cut off before the words are counted, which leaves the call
    // without a text.
    for (const char* bad : {"native\n", "native Obj\n", "native Obj Method\n",
                            "native Obj Method # the text is a comment\n"}) {
        const auto rejected = ParseScript(std::string("wait 1\n") + bad + "wait 1\n", Basic());
        EXPECT_FALSE(rejected.ok()) << "a native line without a text is rejected: " << bad;
        EXPECT_EQ(rejected.error, "line 2: expected 'native OBJECT METHOD TEXT'")
            << "the error says what a native line takes: " << bad;
    }
}

namespace {
// Receives calls by name. The table pairs the word a script writes as METHOD with the member
// function to run, and that function notes the frame count as it runs, which is how the test
// learns when a call was delivered.
class Echo : public engine::Component, public engine::MessageReceiver {
public:
    void Say(const std::string& text) { heard.emplace_back(world().time().frameCount, text); }
    const engine::MessageTable& messageTable() const override {
        // Static, so the table is built on the first call and shared by later ones, and the
        // reference returned stays valid.
        static const engine::MessageTable table = engine::MessageTable().Add("Say", &Echo::Say);
        return table;
    }
    std::vector<std::pair<long long, std::string>> heard;
};
}  // namespace

// The player hands a call by name to the world's queue, as the phone's native part would: it is
// carried out in the frame that follows, and it takes that frame.
TEST(ScriptPlayer, ANativeCallRunsInTheFrameThatFollows) {
    engine::World world;
    engine::Input& input = engine::Input::Install(world);
    Echo& echo = world.CreateObject("Echo").AddComponent<Echo>();
    const auto parsed =
        ParseScript("frames 2\nnative Echo Say hello there\nnative Echo Say \"\"\n", Basic());
    ASSERT_TRUE(parsed.ok()) << "the native calls parse: " << parsed.error;
    ScriptPlayer player(parsed.commands, world, input, {});
    for (int guard = 0; guard < 20; ++guard) {
        if (player.BeforeFrame() != ScriptPlayer::Status::Running) break;
        world.Frame(1.0f / 60.0f);
    }
    // Frames 1 and 2 pass in the frames command; the calls then take 3 and 4, one frame apiece
    // although nothing separates them in the script. The quoted empty text arrives as an empty
    // string, not as a dropped call.
    const std::vector<std::pair<long long, std::string>> expected = {{3, "hello there"}, {4, ""}};
    EXPECT_EQ(echo.heard, expected)
        << "each call is heard in the frame after the one it was read, with its text";
}
