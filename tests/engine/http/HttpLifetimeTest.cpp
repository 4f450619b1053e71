// When an awaiting routine resumes, and what happens to requests whose owner, scene or world goes
// while they are in flight: nothing is delivered afterwards and every transfer is freed (the
// sanitizer build reports any leak at exit).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "HttpFixture.h"
#include "engine/core/FrameSystem.h"
#include "engine/http/HttpRequest.h"
#include "engine/routine/Routines.h"

using engine::FramePhase;
using engine::HttpOutcome;
using engine::HttpRequest;
using engine::Routine;
using engine::World;
using testing_support::LoopbackServer;
using testing_support::RunFramesUntil;

namespace http_test {
namespace {

// Writes "<name>@<frame>" when its phase runs.
class PhaseMarker : public engine::FrameSystem {
public:
    PhaseMarker(std::vector<std::string>& events, const char* name)
        : _events(events), _name(name) {}
    void Run(World& world, FramePhase) override {
        _events.push_back(_name + "@" + std::to_string(world.time().frameCount));
    }

private:
    // The list is shared with the routine under test, so marks from the systems and from the
    // routine land in the order they really happened.
    std::vector<std::string>& _events;
    std::string _name;
};

// The URL is taken by value so that it lives in the coroutine's own frame and not in the caller's
// temporary. The world, the events and the body are references and have to outlive the routine.
Routine FetchAndMark(World& world, std::string url, std::vector<std::string>& events,
                     std::string& body) {
    HttpRequest request = HttpRequest::Get(std::move(url));
    // Send is not called here: awaiting the request is what starts it.
    co_await request;
    events.push_back("resumed@" + std::to_string(world.time().frameCount));
    body = request.text();
}

// The handle is a local of the coroutine, so destroying the suspended routine also drops the
// request. The flag belongs to the caller and can still be read after the routine is gone.
Routine AwaitForever(std::string url, bool& resumed) {
    HttpRequest request = HttpRequest::Get(std::move(url));
    co_await request;
    resumed = true;
}

// Polls with a generous deadline; the server keeps holding meanwhile, so reaching zero shows
// that the transfers were broken off, not answered.
bool TransfersDrain(engine::Http& http) {
    // A steady clock keeps the deadline right even if the system time is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + testing_support::kHttpDeadline;
    // No frames are run in here, so the count has to fall without the world being stepped.
    while (http.activeTransfers() > 0) {
        if (std::chrono::steady_clock::now() > end) return false;
        http.WaitForTransfers(std::chrono::milliseconds(10));
    }
    return true;
}

class HttpLifetimeTest : public HttpFixture {};

// Two markers in the phases before and after bracket the routine's resumption, and the frame
// number in each mark shows that all three happened in the same frame.
TEST_F(HttpLifetimeTest, AnAwaitingRoutineResumesInTheHttpPhaseOfTheDeliveringFrame) {
    server.Get("/hello", LoopbackServer::Answer(200, "hello"));
    ASSERT_TRUE(server.Start()) << "the loopback server listens";
    std::vector<std::string> events;
    PhaseMarker tweens(events, "tweens");
    PhaseMarker draw(events, "draw");
    world.AddSystem(FramePhase::Tweens, tweens);
    world.AddSystem(FramePhase::Draw, draw);
    // Uses up frame 1, so that the frame which delivers the answer is number 2.
    testing_support::RunFrames(world, 1);
    std::string body;
    engine::StartRoutine(owner, FetchAndMark(world, server.Url("/hello"), events, body));
    // Removes tweens@1 and draw@1, which the first frame left behind.
    events.clear();
    // The expected list has one mark from each system, so this has to wait for the answer first
    // and then run a single frame.
    ASSERT_TRUE(testing_support::SettledFrame(world)) << "the answer came in";
    // The markers are locals while the world belongs to the fixture and outlives them, so they are
    // taken out before they go.
    world.RemoveSystem(tweens);
    world.RemoveSystem(draw);
    EXPECT_EQ(events, (std::vector<std::string>{"tweens@2", "resumed@2", "draw@2"}))
        << "delivered after the tweens and before drawing, in the first frame after the answer";
    EXPECT_EQ(body, "hello") << "the routine got the answer's body";
}

TEST_F(HttpLifetimeTest, DroppingAHandleBreaksItsTransferOff) {
    server.Get("/silent", server.Hold());
    server.Get("/hello", LoopbackServer::Answer(200, "hello"));
    ASSERT_TRUE(server.Start()) << "the loopback server listens";
    {
        // The handles live in this inner scope alone; its end destroys the vector and with it all
        // three requests.
        std::vector<HttpRequest> requests;
        for (int i = 0; i < 3; ++i) {
            requests.push_back(HttpRequest::Get(server.Url("/silent")));
            http.Send(requests.back());
        }
        // Waits until the requests are really on the server, so that what is dropped below is
        // running transfers and not requests still waiting to go out.
        ASSERT_TRUE(server.WaitForHeld(3)) << "the server got all three";
        EXPECT_EQ(http.activeTransfers(), 3) << "three held requests are in flight";
    }
    EXPECT_TRUE(TransfersDrain(http)) << "the dropped requests left the transfer thread";
    // An ordinary request afterwards shows that breaking off three transfers did not stop the
    // transfer thread.
    HttpRequest after = HttpRequest::Get(server.Url("/hello"));
    Finish(after);
    EXPECT_EQ(after.text(), "hello") << "the client goes on serving";
}

TEST_F(HttpLifetimeTest, AnOwnerThatGoesStopsItsRequestsAndNothingIsDeliveredAfter) {
    struct Case {
        const char* name;
        void (*leave)(World&, engine::SceneObject&, Owner&);
    };
    // Each entry is one way for the owner to go. The lambdas capture nothing, so they convert to
    // the plain function pointer, and each uses just the argument it needs.
    const Case cases[] = {
        {"component destroyed", [](World& w, engine::SceneObject&, Owner& o) { w.Destroy(o); }},
        {"object destroyed", [](World& w, engine::SceneObject& s, Owner&) { w.Destroy(s); }},
        {"object deactivated", [](World&, engine::SceneObject& s, Owner&) { s.SetActive(false); }},
        {"scene changed", [](World& w, engine::SceneObject&, Owner&) { w.LoadScene("Next"); }},
    };
    server.Get("/silent", server.Hold());
    ASSERT_TRUE(server.Start()) << "the loopback server listens";
    // Counts over all cases, since they share one server: the third case waits for 3 although the
    // first two transfers are already broken off.
    int held = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so that a destroyed owner or a changed scene can't affect
        // the next one.
        World scene;
        scene.RegisterScene("Next", [](World&) {});
        engine::SceneObject& holder = scene.CreateObject("Holder");
        Owner& routineOwner = holder.AddComponent<Owner>();
        bool resumed = false;
        engine::StartRoutine(routineOwner, AwaitForever(server.Url("/silent"), resumed));
        // The routine has already started its request, so this Install has to return the Http that
        // is carrying it; a second service would show no transfer below.
        engine::Http& sceneHttp = engine::Http::Install(scene);
        ASSERT_TRUE(server.WaitForHeld(++held)) << "the request is on the server";
        ASSERT_EQ(sceneHttp.activeTransfers(), 1) << "and on the transfer thread";
        c.leave(scene, holder, routineOwner);
        // Gives the departure time to take effect, and a wrongly surviving routine the chance to
        // resume, before the checks.
        testing_support::RunFrames(scene, 2);
        EXPECT_TRUE(TransfersDrain(sceneHttp)) << "its transfer was broken off";
        EXPECT_EQ(engine::Routines::Install(scene).RunningCount(), 0) << "the routine ended";
        EXPECT_FALSE(resumed) << "and never went on";
    }
}

TEST_F(HttpLifetimeTest, TheWorldCanEndWithRequestsInFlight) {
    server.Get("/silent", server.Hold());
    ASSERT_TRUE(server.Start()) << "the loopback server listens";
    HttpRequest outlives;  // a handle kept beyond its world
    // Declared outside the inner scope, like the handle, so that both can be read after the world
    // has gone.
    bool resumed = false;
    {
        auto ending = std::make_unique<World>();
        Owner& routineOwner = ending->CreateObject("Holder").AddComponent<Owner>();
        engine::StartRoutine(routineOwner, AwaitForever(server.Url("/silent"), resumed));
        // The second request has no routine behind it, so the world ends with one request held by
        // a suspended routine and one held from outside.
        outlives = HttpRequest::Get(server.Url("/silent"));
        engine::Http::Install(*ending).Send(outlives);
        ASSERT_TRUE(server.WaitForHeld(2)) << "both requests are on the server";
        ending.reset();  // while the server still holds them
    }
    EXPECT_FALSE(resumed) << "no routine went on";
    EXPECT_FALSE(outlives.isDone()) << "no answer reached the handle";
    EXPECT_EQ(outlives.outcome(), HttpOutcome::NetworkError) << "it reads as unanswered";
    outlives = HttpRequest();  // dropping it after its world is gone is harmless
}

}  // namespace
}  // namespace http_test
