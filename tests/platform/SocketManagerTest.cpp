// SocketManager: the connectivity probe against a loopback server that is down and then up, the
// report operations that send nothing, and the component's life across scenes.
#include <string>
#include <vector>

#include "PlatformHttpFixture.h"
#include "engine/http/Http.h"
#include "platform/SocketManager.h"

using platform::SocketManager;
using testing_support::kFrame;
using testing_support::LoopbackServer;
using testing_support::RefusingPort;
using testing_support::SettledFrame;

namespace platform_test {
namespace {

// One row per callback of the probe. The first two fields are what the probe handed over, while
// the last is read from the world's clock inside the callback, so the spacing of attempts can be
// measured.
struct ProbeCall {
    float start;
    bool connected;
    double at;  // game time of the call
};

class SocketManagerTest : public PlatformHttpFixture {
protected:
    SocketManager& manager = object.AddComponent<SocketManager>();
    std::vector<ProbeCall> calls;

    // Starts the probe as a routine on the manager and appends a row for each callback. Rows from
    // an earlier probe stay in the list, so a test that probes again clears it first.
    void StartProbe() {
        engine::StartRoutine(manager, manager.CheckInternetConnection([this](float start, bool ok) {
            calls.push_back({start, ok, world.time().time});
        }));
    }
    // Settled frames until `count` calls came (false after many frames).
    bool RunUntilCalls(std::size_t count) {
        // The count is a total for the list, not a number of further calls, hence the refused + 1
        // used later. The limit of 600 frames turns a probe that stays silent into a failed
        // assertion instead of an endless loop.
        for (int frame = 0; frame < 600 && calls.size() < count; ++frame) {
            if (!SettledFrame(world)) return false;
        }
        return calls.size() >= count;
    }
};

TEST_F(SocketManagerTest, ProbeRetriesEveryTenthOfASecondUntilTheServerAnswers) {
    RefusingPort down;
    ASSERT_GT(down.port(), 0) << "a refusing port is reserved";
    Configure({{"Backend_ProbeUrl", down.Url("/generate_204")}});
    // Moves the game clock on before the probe starts, so its start time is told apart from the
    // world's first moment.
    testing_support::RunFrames(world, 30);
    const double startedAt = world.time().time;
    StartProbe();
    ASSERT_TRUE(RunUntilCalls(5)) << "five refused attempts";
    for (const ProbeCall& call : calls)
        EXPECT_FALSE(call.connected) << "a refused connection is no connection";
    for (std::size_t i = 1; i < calls.size(); ++i) {
        // Attempts are compared in pairs: five calls give four gaps. The lower bound allows a
        // millionth of a second for rounding, and the upper one leaves three frames for the
        // refused request itself.
        const double gap = calls[i].at - calls[i - 1].at;
        EXPECT_GE(gap, 0.1 - 1e-6) << "attempt " << i << " waited 0.1 s first";
        EXPECT_LE(gap, 0.1 + 3 * kFrame) << "plus no more than the request's few frames";
    }

    // The reserved port has to be released before the server can bind it. The route is added
    // before the server starts, so the first request to arrive already finds its answer.
    down.Close();
    server.Get("/generate_204", LoopbackServer::Answer(500, "down for maintenance"));
    ASSERT_TRUE(server.StartOn(down.port())) << "the server came up on the same port";
    // No frame runs between the fifth refusal and this line, so the next row must come from an
    // attempt made with the server up.
    const std::size_t refused = calls.size();
    ASSERT_TRUE(RunUntilCalls(refused + 1)) << "an attempt after the server came up";
    testing_support::RunFrames(world, 60);

    ASSERT_EQ(calls.size(), refused + 1) << "the probe ended after getting through";
    EXPECT_TRUE(calls.back().connected) << "a 500 answer counts as a connection";
    for (const ProbeCall& call : calls)
        EXPECT_FLOAT_EQ(call.start, static_cast<float>(startedAt)) << "the same start time";
    EXPECT_EQ(engine::Routines::Install(world).RunningCount(), 0) << "the routine ended";
    EXPECT_EQ(server.requestCount(), 1) << "one request reached the server";
}

TEST_F(SocketManagerTest, AnyAnswerCountsAsAConnection) {
    server.Get("/ok", LoopbackServer::Answer(204, ""));
    server.Get("/missing", LoopbackServer::Answer(404));
    server.Get("/broken", LoopbackServer::Answer(500));
    ASSERT_TRUE(server.Start()) << "the loopback server starts";
    for (const char* path : {"/ok", "/missing", "/broken"}) {
        SCOPED_TRACE(path);
        calls.clear();
        Configure({{"Backend_ProbeUrl", server.Url(path)}});
        StartProbe();
        ASSERT_TRUE(RunUntilCalls(1)) << "the probe reports once";
        testing_support::RunFrames(world, 30);
        ASSERT_EQ(calls.size(), 1u) << "one call, then the probe ends";
        EXPECT_TRUE(calls[0].connected) << "the server answered";
    }
}

TEST_F(SocketManagerTest, ReportOperationsSendNothing) {
    server.Get(R"(/api/main/report/.*)", LoopbackServer::Answer(200));
    server.Post(R"(/api/main/report/.*)", LoopbackServer::Answer(200));
    ASSERT_TRUE(server.Start()) << "the loopback server starts";
    // The probe's address also matches the report pattern registered above, so the probe at the
    // end gets a 200 from the same route the reports would have used.
    Configure({{"Backend_Address", server.Url("/api/main/report/")},
               {"Backend_ProbeUrl", server.Url("/api/main/report/init")}});
    ASSERT_EQ(SocketManager::address(), server.Url("/api/main/report/"))
        << "the backend address is taken from the configuration";
    manager.PostAdRecord(10);
    manager.PostAdRecord(20);
    manager.PostInit();
    manager.PostLoginRecord();
    manager.PostProgress(3);
    manager.PostGetUrl();
    manager.GetChannelAdId(1);
    // Gives a request that was started by a report time to reach the server; a count taken at once
    // could be zero merely because it was early.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(SettledFrame(world)) << "a settling frame runs";
    EXPECT_EQ(server.requestCount(), 0) << "the server saw no request";
    EXPECT_EQ(world.FindService<engine::Http>(), nullptr) << "nothing even made a request";
    EXPECT_EQ(manager.userId(), "") << "no user id is taken from a report";
    EXPECT_EQ(manager.channelAdId, "") << "the report state is unchanged";
    EXPECT_TRUE(manager.userJson.is_null()) << "no user record is taken from a report";

    StartProbe();  // the same server does see a request that is sent
    ASSERT_TRUE(RunUntilCalls(1)) << "the probe reports once";
    EXPECT_EQ(server.requestCount(), 1) << "the server counts what reaches it";
}

TEST_F(SocketManagerTest, LivesAcrossScenesAndALaterOneTakesOver) {
    world.RegisterScene("Next", [](engine::World&) {});
    EXPECT_EQ(SocketManager::instance.get(), &manager) << "set when created";
    EXPECT_EQ(manager.userId(), "") << "a new component has no user id";
    engine::SceneObject& bystander = world.CreateObject("Bystander");
    // The reference object turns false once its target is gone, whereas the plain reference must
    // not be used after the scene change.
    const engine::Ref<engine::SceneObject> bystanderRef(bystander);
    ASSERT_TRUE(world.LoadScene("Next")) << "the next scene loads";
    testing_support::RunFrames(world, 1);
    EXPECT_FALSE(bystanderRef) << "the scene's objects went";
    ASSERT_EQ(SocketManager::instance.get(), &manager) << "the reporting component stayed";

    // Capturing starts after the first component exists, so the one warning counted belongs to the
    // replacement.
    engine::Log::Capture log;
    SocketManager& later = world.CreateObject("Later").AddComponent<SocketManager>();
    EXPECT_EQ(SocketManager::instance.get(), &later) << "a later component replaces it";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "and says so";
    world.Destroy(later.gameObject());
    // The destruction is looked at after a frame has run. The instance then reads as empty and
    // does not fall back to the first manager, although that one still lives.
    testing_support::RunFrames(world, 1);
    EXPECT_FALSE(SocketManager::instance) << "a destroyed instance reads as gone";
}

}  // namespace
}  // namespace platform_test
