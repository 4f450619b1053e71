/*
 * Calls the desktop activity through AndroidSDKCore, as the game does, and checks what reaches the
 * host system, the log and the shared isPad flag. The fixture installs an activity built on its
 * own world, and a test adds the host service to that world before it makes a call. Sharing, mail
 * and vibration are checked straight after the call, while the tablet answer needs one world frame
 * to arrive. Wrong method names and argument types go to an activity directly, and the mailto
 * encoding is tested by itself at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/loop/HeadlessHostSystem.h"
#include "platform/ActivityInstall.h"
#include "platform/AndroidSDKCore.h"
#include "platform/SystemCallback.h"
#include "platform/desktop/DesktopActivity.h"
#include "platform/desktop/MailtoUrl.h"
#include "services/common/Common.h"
#include "services/common/CommonConfigs.h"

using platform::AndroidSDKCore;

namespace {

// A desktop whose mail program refuses, or whose clipboard is taken.
class RefusingHost : public engine::HostSystem {
public:
    // The reason goes out through why, which is written without a null check, so a caller must
    // pass a real string. The same words are searched for in the log later, which proves that the
    // activity passes the host's reason on.
    bool SetClipboardText(const std::string&, std::string* why) override {
        *why = "the clipboard is held by another program";
        return false;
    }
    std::string clipboardText() const override { return {}; }
    UrlOutcome OpenUrl(const std::string& url, std::string* why) override {
        // The address is recorded before the refusal, so a test can tell a request that was
        // refused from one that was never made.
        asked.push_back(url);
        *why = "no program handles mailto";
        return UrlOutcome::Failed;
    }
    glm::ivec2 windowSize() const override { return {800, 600}; }
    std::vector<std::string> asked;
};

// isPad is a static flag shared by the whole process, so it is reset before and after each test;
// otherwise the tablet test would leave its last answer to whatever runs next.
class DesktopActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        services::CommonConfigs::Load({});
        services::Common::isPad = false;
        // The tablet answer is sent by object name, so an object with this name and component must
        // be in the world before the frame that delivers it.
        world.CreateObject(platform::SystemCallback::kObjectName)
            .AddComponent<platform::SystemCallback>();
    }
    void TearDown() override { services::Common::isPad = false; }

    engine::HeadlessHostSystem& Headless(glm::ivec2 size = {540, 960}) {
        // The world takes ownership of the host. The reference is taken before the move and stays
        // good afterwards, because moving the unique_ptr does not move the object it points to; it
        // lasts as long as the world keeps the service.
        auto host = std::make_unique<engine::HeadlessHostSystem>(size);
        auto& ref = *host;
        world.AddService<engine::HostSystem>(std::move(host));
        return ref;
    }

    // The order of these two members matters: the activity is constructed from world, and members
    // are destroyed in reverse, so the installed activity goes before the world it was built on.
    engine::World world;
    platform::ActivityInstall installed{std::make_shared<platform::DesktopActivity>(world)};
};

}  // namespace

// Sharing puts the game's address on the clipboard and says so in one info line.
TEST_F(DesktopActivityTest, ShareCopiesTheAddressToTheClipboardAndSaysSo) {
    engine::HeadlessHostSystem& host = Headless();
    engine::Log::Capture capture;
    AndroidSDKCore::ShareGame();
    EXPECT_EQ(host.clipboardText(), AndroidSDKCore::AppUrl())
        << "the game's address is on the clipboard";
    // An ASSERT, because the checks below read the first line and must not run on an empty
    // capture.
    ASSERT_EQ(capture.lines().size(), 1u) << "one line says it was shared";
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info) << "sharing is news, not a fault";
    EXPECT_NE(capture.lines()[0].text.find(AndroidSDKCore::AppUrl()), std::string::npos)
        << "the line names the address: " << capture.lines()[0].text;
}

// A vibration is one debug line, never an info line for the console.
TEST_F(DesktopActivityTest, AVibrationIsADebugLine) {
    Headless();
    engine::Log::Capture capture;
    AndroidSDKCore::Vibrator(1);
    ASSERT_EQ(capture.lines().size(), 1u) << "one line for the vibration";
    EXPECT_EQ(capture.lines()[0].text, "startVibrator 1 ms")
        << "the line names the vibration's length";
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Debug) << "a vibration is a debug line";
}

// Composing an e-mail asks the desktop to open a mailto: address with the subject; without a
// desktop it is only logged, and a desktop that refuses is a warning naming why.
TEST_F(DesktopActivityTest, ComposeEmailOpensAMailtoAddressOrOnlyLogsIt) {
    // The expected address comes from the same function the activity is expected to use, so
    // comparing the two proves only that they agree. The form of the address is therefore checked
    // separately in the next lines.
    const std::string expected =
        platform::MailtoUrl(services::CommonConfigs::EmailPath(), AndroidSDKCore::EmailSubject());
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(expected.rfind("mailto:", 0), 0u) << "the address is a mailto one";
    EXPECT_NE(expected.find("?subject=Email%20from%20the%20"), std::string::npos)
        << "the subject is encoded into the address: " << expected;
    {
        // The inner scope closes this capture before the refusing desktop is tried, so each half
        // counts only its own lines.
        engine::HeadlessHostSystem& host = Headless();
        engine::Log::Capture capture;
        AndroidSDKCore::ComposeEmail();
        EXPECT_EQ(host.askedUrls(), std::vector<std::string>{expected})
            << "the desktop is asked to open the mailto address once";
        ASSERT_EQ(capture.lines().size(), 1u) << "one line says the mail was asked for";
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info) << "no fault in a headless run";
        EXPECT_NE(capture.lines()[0].text.find(expected), std::string::npos)
            << "the line names the address opened";
    }
    // A second world carries the refusing host, since the fixture's world already has the headless
    // one. Installing another activity built on it sends the AndroidSDKCore calls below to this
    // desktop for the rest of the test.
    engine::World refusing;
    auto host = std::make_unique<RefusingHost>();
    RefusingHost& ref = *host;
    refusing.AddService<engine::HostSystem>(std::move(host));
    const platform::ActivityInstall desk(std::make_shared<platform::DesktopActivity>(refusing));
    engine::Log::Capture capture;
    AndroidSDKCore::ComposeEmail();
    AndroidSDKCore::ShareGame();
    // Two calls were made but only one address was asked for: sharing goes to the clipboard and
    // opens nothing.
    EXPECT_EQ(ref.asked, std::vector<std::string>{expected})
        << "the refusing desktop was asked once";
    ASSERT_EQ(capture.lines().size(), 2u) << "one line for each refusal";
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u) << "each refusal is a warning";
    EXPECT_TRUE(capture.Contains("no program handles mailto")) << "the mail warning names why";
    EXPECT_TRUE(capture.Contains("the clipboard is held by another program"))
        << "the share warning names why";
}

// The tablet question is answered later, by name through SystemCallback.IsPad, as the phone's
// native part answers it: a tablet when the window's shorter side is at least 600 points.
TEST_F(DesktopActivityTest, IsPadIsAnsweredNextFrameFromTheWindowsShorterSide) {
    engine::HeadlessHostSystem& host = Headless();
    struct Case {
        glm::ivec2 size;
        bool pad;
    };
    // The sizes stand around the limit of 600. In 1024x599 the long side is ample but the short
    // one is a point too small, so it is no tablet; 600x1024 and 600x600 sit exactly on the limit
    // and count. A window of 0x0 must answer false.
    const Case cases[] = {{{540, 960}, false}, {{600, 1024}, true}, {{1024, 599}, false},
                          {{1280, 800}, true}, {{600, 600}, true},  {{0, 0}, false}};
    for (const Case& c : cases) {
        host.SetWindowSize(c.size);
        // The flag starts as the opposite of the expected answer. An answer that never came would
        // then fail the check after the frame, and one given too early would fail the check before
        // it.
        services::Common::isPad = !c.pad;
        engine::Log::Capture capture;
        AndroidSDKCore::JudgePad();
        EXPECT_EQ(services::Common::isPad, !c.pad) << "nothing is read back from the call";
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(services::Common::isPad, c.pad)
            << "a tablet from a shorter side of 600, window " << c.size.x << "x" << c.size.y;
        EXPECT_TRUE(capture.Contains(std::string("SystemCallback:") + (c.pad ? "true" : "false")))
            << "the answer came through the callback";
    }
}

// A method the activity does not have, or a known one with other arguments, is one error line.
TEST_F(DesktopActivityTest, AnUnknownMethodOrSignatureIsOneErrorLine) {
    engine::HeadlessHostSystem& host = Headless();
    // This activity is called directly, not through AndroidSDKCore, so the test can choose wrong
    // names and argument lists freely.
    platform::DesktopActivity activity(world);
    struct Case {
        const char* method;
        platform::ActivityArguments arguments;
        const char* line;
    };
    // A method is matched by its name together with its argument types. startVibrator exists, but
    // given the text "1" instead of a number it is as unknown as openStore. The C++ type of each
    // argument decides the word in the message: std::string reads as String, std::int32_t as int.
    const Case cases[] = {
        {"openStore", {std::string("x")}, "The activity has no method openStore(String)"},
        {"shareGame", {}, "The activity has no method shareGame()"},
        {"startVibrator", {std::string("1")}, "The activity has no method startVibrator(String)"},
        {"composeEmail", {std::string("a@b.c")}, "The activity has no method composeEmail(String)"},
        {"isPad", {std::int32_t{1}}, "The activity has no method isPad(int)"},
    };
    for (const Case& c : cases) {
        engine::Log::Capture capture;
        activity.Call(c.method, c.arguments);
        ASSERT_EQ(capture.lines().size(), 1u) << c.method << ": one line for an unknown call";
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error)
            << "an unknown call is an error";
        EXPECT_EQ(capture.lines()[0].text, c.line)
            << "the error names the method and its argument types";
    }
    // One frame is run before the host is checked, so an effect put off to the next frame would
    // show up here too.
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(host.clipboardText().empty()) << "nothing was shared";
    EXPECT_TRUE(host.askedUrls().empty()) << "nothing was opened";
}

// The address and the subject are percent-encoded, the address on each side of its last "@", so
// neither can add fields to the message.
TEST(MailtoUrl, EncodesTheAddressAndTheSubject) {
    struct Case {
        const char* address;
        const char* subject;
        const char* url;
    };
    // Unencoded, "&" and "=" in a subject would begin another field, "?" in the address would
    // begin the fields early and "#" would start a fragment. Only the last "@" parts the name from
    // the domain, so the one inside the quoted name becomes %40. Letters outside ASCII are encoded
    // byte by byte from UTF-8: "ü" is C3 BC and gives %C3%BC. An empty subject still leaves
    // "?subject=".
    const Case cases[] = {
        {"support@example.com", "Email from the plozar",
         "mailto:support@example.com?subject=Email%20from%20the%20plozar"},
        {"a+b@example.com", "x&body=hi", "mailto:a%2Bb@example.com?subject=x%26body%3Dhi"},
        {"me?cc=boss@example.com", "s", "mailto:me%3Fcc%3Dboss@example.com?subject=s"},
        {"team@example.com#frag", "Grüße",
         "mailto:team@example.com%23frag?subject=Gr%C3%BC%C3%9Fe"},
        {"\"odd@name\"@example.com", "", "mailto:%22odd%40name%22@example.com?subject="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MailtoUrl(c.address, c.subject), c.url)
            << "nothing in the address or subject adds a field: " << c.address;
}
