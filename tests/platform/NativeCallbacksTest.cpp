#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectMessenger.h"
#include "engine/core/World.h"
#include "platform/BooleanText.h"
#include "platform/IOSCallBack.h"
#include "platform/SocketManager.h"
#include "platform/SystemCallback.h"
#include "services/common/Common.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"

namespace {

// The backend component with its reports watched instead of dropped.
class WatchedSocketManager : public platform::SocketManager {
public:
    void PostAdRecord(int status) override { adRecords.push_back(status); }
    std::vector<int> adRecords;
};

// What reached the bus: "ViewAd true", "EnergyRecovery false".
class BusEar {
public:
    BusEar() {
        for (const std::string_view event : kEvents) {
            Notification::NotificationCenter::Default().Register(
                event, this, [this, event](const Notification::NotificationMessage& m) {
                    const bool* value = m.As<bool>();
                    heard.push_back(std::string(event) + " " +
                                    (value ? (*value ? "true" : "false") : "?"));
                });
        }
    }
    ~BusEar() {
        for (const std::string_view event : kEvents)
            Notification::NotificationCenter::Default().RemoveRegister(event, this);
    }
    std::vector<std::string> heard;

private:
    static constexpr std::string_view kEvents[] = {services::NotificationKey::ViewRewardAd,
                                                   services::NotificationKey::ViewFullScreenAd};
};

class NativeCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        audio = &engine::Audio::Install(world);
        auto& system = world.CreateObject(platform::SystemCallback::kObjectName);
        systemCallback = &system.AddComponent<platform::SystemCallback>();
        auto& ios = world.CreateObject(platform::IOSCallBack::kObjectName);
        iosCallback = &ios.AddComponent<platform::IOSCallBack>();
        services::Common::isPad = false;
    }
    void TearDown() override { services::Common::isPad = false; }

    WatchedSocketManager& AddReporter() {
        return world.CreateObject("SocketManager").AddComponent<WatchedSocketManager>();
    }

    engine::World world;
    engine::Audio* audio = nullptr;
    platform::SystemCallback* systemCallback = nullptr;
    platform::IOSCallBack* iosCallback = nullptr;
};

}  // namespace

// True and false in any case, with blanks around them; every other text is a format error.
TEST(BooleanText, TrueAndFalseInAnyCaseWithBlanksAroundThem) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    const Case cases[] = {
        {"true", true},   {"False", false}, {" True ", true}, {"\tFALSE\r\n", false},
        {"tRuE", true},   {"yes", {}},      {"", {}},         {"   ", {}},
        {"1", {}},        {"true!", {}},    {"tr ue", {}},    {"truefalse", {}},
        {"\"true\"", {}},
    };
    for (const Case& c : cases) {
        if (c.value) {
            EXPECT_EQ(platform::ParseBoolean(c.text), *c.value)
                << "the boolean read from '" << c.text << "'";
        } else {
            EXPECT_THROW(platform::ParseBoolean(c.text), platform::FormatError)
                << "no boolean in '" << c.text << "'";
        }
    }
}

// The tablet answer: the log line first, with the text as it came, then the flag; a text that is
// no boolean has logged its line and leaves the flag as it was.
TEST_F(NativeCallbacksTest, IsPadLogsTheTextAsReceivedThenSetsTheFlag) {
    struct Case {
        const char* info;
        bool before;
        bool after;
        bool rejected;
    };
    const Case cases[] = {
        {" True ", false, true, false}, {"false", true, false, false}, {"TRUE", false, true, false},
        {"yes", true, true, true},      {"yes", false, false, true},   {"", true, true, true},
    };
    for (const Case& c : cases) {
        services::Common::isPad = c.before;
        engine::Log::Capture capture;
        if (c.rejected) {
            EXPECT_THROW(systemCallback->IsPad(c.info), platform::FormatError)
                << "no boolean in '" << c.info << "'";
        } else {
            EXPECT_NO_THROW(systemCallback->IsPad(c.info)) << "a boolean in '" << c.info << "'";
        }
        ASSERT_FALSE(capture.lines().empty()) << "the answer is logged, even '" << c.info << "'";
        EXPECT_EQ(capture.lines()[0].text, std::string("SystemCallback:") + c.info)
            << "the log line holds the text as it came";
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info)
            << "the received text is news, not a fault";
        EXPECT_EQ(services::Common::isPad, c.after) << "the tablet flag after '" << c.info << "'";
    }
}

// A video's end: the sound is back first, then the event with the outcome, then the report (10
// watched, 20 not) when the reporting component exists. A bad word has lifted the pause and posts
// and reports nothing.
TEST_F(NativeCallbacksTest, AVideosEndPostsItsEventAndReportsItsOutcome) {
    WatchedSocketManager& reporter = AddReporter();
    struct Case {
        bool rewarded;  // ShowRwardVideoCallback, else ShowVideoCallback
        const char* text;
        std::vector<std::string> heard;
        std::vector<int> reports;
    };
    const Case cases[] = {
        {true, "false", {"ViewAd false"}, {20}},
        {true, "true", {"ViewAd true"}, {10}},
        {true, " TRUE\n", {"ViewAd true"}, {10}},
        {true, "watched", {}, {}},
        {false, "true", {"EnergyRecovery true"}, {10}},
        {false, "False", {"EnergyRecovery false"}, {20}},
        {false, "", {}, {}},
    };
    for (const Case& c : cases) {
        BusEar ear;
        reporter.adRecords.clear();
        audio->SetPaused(true);
        const auto call = [&] {
            if (c.rewarded) {
                iosCallback->ShowRwardVideoCallback(c.text);
            } else {
                iosCallback->ShowVideoCallback(c.text);
            }
        };
        const char* method = c.rewarded ? "ShowRwardVideoCallback" : "ShowVideoCallback";
        if (c.heard.empty()) {
            EXPECT_THROW(call(), platform::FormatError)
                << method << "(" << c.text << "): a bad word is a format error";
        } else {
            call();
        }
        EXPECT_FALSE(audio->paused()) << method << "(" << c.text << "): the sound is back";
        EXPECT_EQ(ear.heard, c.heard) << method << "(" << c.text << "): the event posted";
        EXPECT_EQ(reporter.adRecords, c.reports)
            << method << "(" << c.text << "): the outcome reported";
    }
}

// Without the reporting component the event still goes out; with no sound service in the world
// there is no pause to lift, and nothing fails.
TEST(NativeCallbacksAlone, WithoutReporterOrSoundTheEventStillGoesOut) {
    engine::World world;
    auto& callback = world.CreateObject("IOSCallBack").AddComponent<platform::IOSCallBack>();
    BusEar ear;
    ASSERT_EQ(platform::SocketManager::instance.get(), nullptr)
        << "no reporter exists in this world";
    callback.ShowRwardVideoCallback("true");
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"ViewAd true"}))
        << "the event goes out without a reporter or sound";
}

// The callbacks as the native part reaches them: by object name and method name, queued for the
// main thread. A format error is one error line after the callback's own, and play goes on.
TEST_F(NativeCallbacksTest, TheNativePartReachesThemByNameAndABadWordIsOneErrorLine) {
    WatchedSocketManager& reporter = AddReporter();
    BusEar ear;
    const engine::ObjectMessenger native(world);
    native.Send("IOSCallBack", "ShowRwardVideoCallback", "true");
    native.Send("SystemCallback", "IsPad", "True");
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"ViewAd true"}))
        << "the native call reached the video callback by name";
    EXPECT_EQ(reporter.adRecords, (std::vector<int>{10}))
        << "the native call's outcome is reported as watched";
    EXPECT_TRUE(services::Common::isPad) << "the native call reached the tablet callback by name";

    engine::Log::Capture capture;
    native.Send("SystemCallback", "IsPad", "maybe");
    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(capture.lines().size(), 2u) << "the callback's own line, then one error";
    EXPECT_EQ(capture.lines()[0].text, "SystemCallback:maybe")
        << "the callback's own line comes first";
    EXPECT_EQ(capture.lines()[1].level, engine::LogLevel::Error) << "a bad word is an error line";
    EXPECT_NE(capture.lines()[1].text.find("failed in IsPad"), std::string::npos)
        << "the error names the callback: " << capture.lines()[1].text;
    EXPECT_TRUE(services::Common::isPad) << "the flag is left as it was";
}
