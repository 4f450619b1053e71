/*
 * Exercises the calls the platform layer makes towards an Android activity, with a recording
 * activity in place of a real one. The fixture puts the recorder in place before each test body; a
 * test then runs an operation through AndroidSDKCore or the GameToSystem facade and reads the
 * recorded calls back. The configuration and the vibration switch are shared by the whole process,
 * so the fixture sets both to a known state first. The last test does without the fixture and
 * installs a null activity instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "RecordingActivity.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "platform/ActivityInstall.h"
#include "platform/AndroidSDKCore.h"
#include "platform/GameToSystem.h"
#include "services/common/Common.h"
#include "services/common/CommonConfigs.h"
#include "support/TempFolder.h"

using platform::AndroidSDKCore;
using platform::GameToSystem;
using platform_test::ActivityCall;
using platform_test::RecordingActivity;

namespace {

class BridgeTest : public ::testing::Test {
protected:
    // Loading from an empty path leaves the shipped values in force, and the tests below take
    // their expected addresses from those.
    void SetUp() override {
        engine::Log::SetEcho(false);
        services::CommonConfigs::Load({});
        services::Common::isVibration = true;
    }
    // The switch is static and outlives the fixture, so a test that left it off would silence
    // vibrations in whatever runs next.
    void TearDown() override { services::Common::isVibration = true; }

    // Must be declared before the installation below, which is initialised from it. Members are
    // destroyed in reverse order, so the installation also ends before this reference to the
    // recorder is dropped.
    std::shared_ptr<RecordingActivity> activity = std::make_shared<RecordingActivity>();
    platform::ActivityInstall installed{activity};
};

// The callable returns nothing, so an operation with a result has to check it inside its own
// lambda; the name serves the failure messages.
struct Operation {
    const char* name;
    std::function<void()> call;
};

}  // namespace

// Each operation with a native side invokes its method on the running activity, once, with the
// arguments of the method's signature; compose e-mail passes exactly two strings, the address
// first.
TEST_F(BridgeTest, EachOperationInvokesItsActivityMethodWithItsArguments) {
    const std::string address = services::CommonConfigs::EmailPath();
    // Both values feed the expected arguments below. If one were empty, a call passing an empty
    // string would still match the bare "S:".
    ASSERT_FALSE(address.empty()) << "the shipped configuration names a contact address";
    ASSERT_FALSE(AndroidSDKCore::AppUrl().empty()) << "and the game's store page";
    struct Case {
        Operation operation;
        ActivityCall expected;
    };
    // A recorded argument carries its type as a prefix: "S:" for a string, "I:" for an integer, so
    // Vibrator(250) is expected as "I:250". The facade rows expect the same calls as the direct
    // ones.
    const Case cases[] = {
        {{"ShareGame", [] { AndroidSDKCore::ShareGame(); }},
         {"shareGame", {"S:" + AndroidSDKCore::AppUrl()}}},
        {{"Vibrator(1)", [] { AndroidSDKCore::Vibrator(1); }}, {"startVibrator", {"I:1"}}},
        {{"Vibrator(250)", [] { AndroidSDKCore::Vibrator(250); }}, {"startVibrator", {"I:250"}}},
        {{"ComposeEmail", [] { AndroidSDKCore::ComposeEmail(); }},
         {"composeEmail",
          {"S:" + address, "S:Email from the " + std::string(engine::kProductName)}}},
        {{"JudgePad", [] { AndroidSDKCore::JudgePad(); }}, {"isPad", {}}},
        {{"GameToSystem::ShareGame", [] { GameToSystem::ShareGame(); }},
         {"shareGame", {"S:" + AndroidSDKCore::AppUrl()}}},
        {{"GameToSystem::ComposeEmail", [] { GameToSystem::ComposeEmail(); }},
         {"composeEmail",
          {"S:" + address, "S:Email from the " + std::string(engine::kProductName)}}},
        {{"GameToSystem::Vibrator(1)", [] { GameToSystem::Vibrator(1); }},
         {"startVibrator", {"I:1"}}},
    };
    for (const Case& c : cases) {
        // The recorder accumulates calls, so it is emptied for each case; that makes entry 0 the
        // call of this case.
        activity->calls.clear();
        c.operation.call();
        // This has to be fatal, because the next check reads entry 0 and there is none if the
        // operation called nothing.
        ASSERT_EQ(activity->calls.size(), 1u) << c.operation.name << " calls the activity once";
        EXPECT_EQ(activity->calls[0], c.expected)
            << c.operation.name << " calls its method with its arguments";
    }
}

// The operations without a native side on Android return at once and call nothing, and the
// facade's copy and message operations hand on to them.
TEST_F(BridgeTest, OperationsWithoutANativeSideCallNothing) {
    const Operation quiet[] = {
        {"OnCopy", [] { AndroidSDKCore::OnCopy("text"); }},
        {"ShowMessage", [] { AndroidSDKCore::ShowMessage("title", "message", "ok"); }},
        {"GetUUID",
         [] { EXPECT_EQ(AndroidSDKCore::GetUUID(), "") << "no device id on this side"; }},
        {"GetDeviceModel",
         [] { EXPECT_EQ(AndroidSDKCore::GetDeviceModel(), "") << "no device model on this side"; }},
        {"GetSystemVersion",
         [] {
             EXPECT_EQ(AndroidSDKCore::GetSystemVersion(), "") << "no system version on this side";
         }},
        {"GetBundleIdentifier",
         [] {
             EXPECT_EQ(AndroidSDKCore::GetBundleIdentifier(), "")
                 << "no bundle identifier on this side";
         }},
        {"GetBundleShortVersion",
         [] {
             EXPECT_EQ(AndroidSDKCore::GetBundleShortVersion(), "")
                 << "no bundle version on this side";
         }},
        {"GetIDFV",
         [] { EXPECT_EQ(AndroidSDKCore::GetIDFV(), "") << "no vendor id on this side"; }},
        {"GetIDFA",
         [] { EXPECT_EQ(AndroidSDKCore::GetIDFA(), "") << "no advertising id on this side"; }},
        {"CommentGame", [] { AndroidSDKCore::CommentGame(); }},
        {"GameToSystem::OnCopy", [] { GameToSystem::OnCopy("text"); }},
        {"GameToSystem::ShowMessage", [] { GameToSystem::ShowMessage("t", "m", "ok"); }},
    };
    // Starts before the loop and is read after it, so a line written by any one of the operations
    // fails the test.
    engine::Log::Capture capture;
    for (const Operation& op : quiet) {
        op.call();
        // The record is not cleared between operations, so one stray call also fails the
        // operations after it; the first name reported is the one to look at.
        EXPECT_TRUE(activity->calls.empty()) << op.name << " calls the activity";
    }
    EXPECT_TRUE(capture.lines().empty()) << "nor writes anything";
}

// With vibration switched off the facade makes no activity call at all and counts nothing; on,
// each request is one call.
TEST_F(BridgeTest, VibrationOffMakesNoActivityCallAtAll) {
    // Going off, on, off, on covers switching in both directions. Two requests per round tell one
    // call per request from one call per round: on gives 2 calls and a count 2 higher, off gives 0
    // and 0.
    for (const bool on : {false, true, false, true}) {
        services::Common::isVibration = on;
        activity->calls.clear();
        // The counter is not reset here, so only its growth within the round is compared.
        const int before = GameToSystem::vibrationCount();
        GameToSystem::Vibrator(1);
        GameToSystem::Vibrator(1);
        EXPECT_EQ(activity->calls.size(), on ? 2u : 0u)
            << "a vibration reaches the activity only when switched on, switch " << on;
        EXPECT_EQ(GameToSystem::vibrationCount() - before, on ? 2 : 0)
            << "only vibrations made are counted, switch " << on;
    }
}

// The store page shared is configuration: the data folder's file changes it like any other value.
TEST_F(BridgeTest, TheSharedAddressComesFromTheConfiguration) {
    testing_support::TempFolder folder("bridge-config");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before Load reads it.
    std::ofstream(folder.path() / services::CommonConfigs::kFileName)
        << R"({"AppUrl": "https://store.example.org/app/plozar"})";
    services::CommonConfigs::Load(folder.path());
    AndroidSDKCore::ShareGame();
    ASSERT_EQ(activity->calls.size(), 1u) << "one share call for the request";
    EXPECT_EQ(activity->calls[0],
              (ActivityCall{"shareGame", {"S:https://store.example.org/app/plozar"}}))
        << "the configured store page is shared";
    // Returns to the shipped values while the folder still exists. If the fatal check above ends
    // the test early, the next fixture's SetUp does the same reload.
    services::CommonConfigs::Load({});
}

// Without a running activity (tools, tests that install none) every call goes nowhere quietly.
TEST(BridgeWithoutActivity, CallsGoNowhere) {
    // A plain TEST has no fixture and so no recorder; the null activity stays installed until this
    // object leaves scope.
    const platform::ActivityInstall none(nullptr);
    engine::Log::Capture capture;
    AndroidSDKCore::ShareGame();
    AndroidSDKCore::Vibrator(1);
    AndroidSDKCore::ComposeEmail();
    AndroidSDKCore::JudgePad();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error), 0u)
        << "calls without an activity warn of nothing";
}
