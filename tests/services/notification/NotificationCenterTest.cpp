/*
 * Checks the notification bus: handlers are stored by event name and target, and Post hands one
 * message to the handlers of its name in registration order. The tests follow a registration
 * through its life, from replacing and removing to a target that is destroyed, and cover what is
 * logged or thrown for unknown names, null arguments and wrong payloads. The order of calls
 * matters, because a name counts as known from its first registration on and stays so after its
 * handlers are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Services.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"

using engine::Log;
using Notification::NotificationCenter;
using Notification::NotificationMessage;
using services::NotificationKey;

namespace {

// The tests use a listener by its address, which is the identity a handler is stored under.
struct Listener {
    std::vector<const NotificationMessage*> seen;
    std::vector<std::string> calls;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenterTest() { Log::SetEcho(false); }
    NotificationCenter bus;
    Listener a, b, c;
};

TEST_F(NotificationCenterTest, ReRegisteringATargetReplacesItsHandler) {
    int first = 0, second = 0;
    bus.Register("ViewAd", &a, [&](const NotificationMessage&) { ++first; });
    bus.Register("ViewAd", &a, [&](const NotificationMessage&) { ++second; });
    bus.Post("ViewAd", true);
    EXPECT_EQ(first, 0) << "the first handler was replaced";
    EXPECT_EQ(second, 1) << "the target is called once per post, by its newest handler";
    EXPECT_EQ(bus.HandlerCount("ViewAd"), 1u) << "one handler per name and target";
}

TEST_F(NotificationCenterTest, HandlersRunInRegistrationOrderWithOneSharedMessage) {
    std::vector<std::string> order;
    std::vector<const NotificationMessage*> messages;
    // Makes a handler that notes who was called and the address of the message. who is captured by
    // value because the parameter is gone once record returns, while the two vectors outlive the
    // posts.
    auto record = [&](std::string who) {
        return [&, who](const NotificationMessage& m) {
            order.push_back(who);
            messages.push_back(&m);
        };
    };
    bus.Register("ViewAd", &a, record("a"));
    bus.Register("ViewAd", &b, record("b"));
    bus.Register("ViewAd", &c, record("c"));
    bus.Post("ViewAd", true);
    // ASSERT, because messages is indexed below and would be too short if a handler had not run.
    ASSERT_EQ(order, (std::vector<std::string>{"a", "b", "c"})) << "registration order";
    EXPECT_EQ(messages[0], messages[1]) << "every handler gets the same message object";
    EXPECT_EQ(messages[1], messages[2]) << "every handler gets the same message object";

    // A replacement counts as the newest registration.
    bus.Register("ViewAd", &a, record("a2"));
    order.clear();
    bus.Post("ViewAd", true);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a2"})) << "replaced handler moves last";
}

TEST_F(NotificationCenterTest, MessageCarriesTheNameAndThePayloadOrNothing) {
    std::string name;
    // Points into the payload of the message, so after the post it is compared with null but not
    // read.
    const bool* flag = nullptr;
    bool isNull = false;
    bus.Register(NotificationKey::ViewRewardAd, &a, [&](const NotificationMessage& m) {
        name = m.message;
        flag = m.As<bool>();
        isNull = m.IsNull();
    });
    bus.Post(NotificationKey::ViewRewardAd, true);
    EXPECT_EQ(name, "ViewAd") << "message is the posted name";
    ASSERT_NE(flag, nullptr) << "a bool payload reads as a bool";
    EXPECT_FALSE(isNull) << "a bool payload is not null";

    // The handler runs again and overwrites what the first post left, so flag must go from a valid
    // pointer back to null.
    bus.Post(NotificationKey::ViewRewardAd);
    EXPECT_TRUE(isNull) << "a post without payload carries null";
    EXPECT_EQ(flag, nullptr) << "no payload reads as no bool";
}

TEST_F(NotificationCenterTest, WrongPayloadTypeIsLoggedAsThePostersFault) {
    // Starts as a non-null marker that is not dereferenced: null after the post then proves that
    // the handler ran and Expect returned null.
    const bool* flag = reinterpret_cast<const bool*>(1);
    bus.Register("ViewAd", &a,
                 [&](const NotificationMessage& m) { flag = m.Expect<bool>("EndPanel"); });
    Log::Capture capture;
    bus.Post("ViewAd", std::string("yes"));
    EXPECT_EQ(flag, nullptr) << "a string is not a bool";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "one error line";
    EXPECT_TRUE(capture.Contains("EndPanel")) << "the line names the listener";
    EXPECT_TRUE(capture.Contains("\"ViewAd\"")) << "the line names the event";
    EXPECT_TRUE(capture.Contains("bool")) << "the line names the expected type";
}

TEST_F(NotificationCenterTest, UnknownNamesLogOneLineEachAndCallNothing) {
    Log::Capture capture;
    bus.Post(NotificationKey::Win);
    EXPECT_EQ(capture.CountContaining(NotificationCenter::kPostUnknown), 1u)
        << "posting a name nobody registered writes one line";
    bus.RemoveRegister("Never", &a);
    EXPECT_EQ(capture.CountContaining(NotificationCenter::kRemoveUnknown), 1u)
        << "removing under a name never registered writes one line";
    EXPECT_EQ(capture.lines().size(), 2u) << "and nothing else";
    EXPECT_FALSE(bus.IsKnown("Never")) << "a removal does not make a name known";
}

TEST_F(NotificationCenterTest, NameStaysKnownAfterItsLastHandlerLeaves) {
    int calls = 0;
    bus.Register("ViewAd", &a, [&](const NotificationMessage&) { ++calls; });
    Log::Capture capture;
    // Unlike in the test above, the name is known here and just the target is not, and that case
    // stays silent.
    bus.RemoveRegister("ViewAd", &b);
    EXPECT_TRUE(capture.lines().empty()) << "removing an unregistered target writes nothing";
    bus.RemoveRegister("ViewAd", &a);
    bus.Post("ViewAd", true);
    EXPECT_EQ(calls, 0) << "the removed handler is not called";
    EXPECT_TRUE(capture.lines().empty()) << "a known name with no handlers posts silently";
    EXPECT_TRUE(bus.IsKnown("ViewAd")) << "the name stays registered";
}

TEST_F(NotificationCenterTest, NullArgumentsAreRejectedByNameAndStoreNothing) {
    // Typed variables pass the nulls as the pointer types of ordinary calls; a bare nullptr has a
    // type of its own and could select another overload.
    const char* nullName = nullptr;
    Listener* nullTarget = nullptr;
    auto handler = [](const NotificationMessage&) {};
    struct Case {
        const char* what;
        // Wraps the call so that it runs inside the try block below, not while the table is built.
        std::function<void()> call;
        const char* param;
    };
    const Case cases[] = {
        {"Register, null name", [&] { bus.Register(nullName, &a, handler); }, "name"},
        {"Register, null target", [&] { bus.Register("ViewAd", nullTarget, handler); }, "target"},
        {"Register, null handler", [&] { bus.Register("ViewAd", &a, nullptr); }, "action"},
        {"Post, null name", [&] { bus.Post(nullName, true); }, "name"},
        {"RemoveRegister, null name", [&] { bus.RemoveRegister(nullName, &a); }, "name"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": expected an argument-null error";
        } catch (const services::ArgumentNullError& e) {
            EXPECT_EQ(e.paramName(), c.param) << c.what << ": the error names the parameter";
        }
    }
    // Two of the rejected calls used the name ViewAd. Had one of them stored it, this post would
    // be silent, as for a known name without handlers.
    Log::Capture capture;
    bus.Post("ViewAd", true);
    EXPECT_EQ(capture.CountContaining(NotificationCenter::kPostUnknown), 1u)
        << "the rejected registrations left the name unknown";
}

TEST_F(NotificationCenterTest, HandlerFailureReachesThePosterAndStopsTheRest) {
    int later = 0;
    // Registered first and so run first; in the other order b would be called before the throw.
    bus.Register("ViewAd", &a, [](const NotificationMessage&) { throw std::runtime_error("x"); });
    bus.Register("ViewAd", &b, [&](const NotificationMessage&) { ++later; });
    EXPECT_THROW(bus.Post("ViewAd", true), std::runtime_error) << "the poster sees the failure";
    EXPECT_EQ(later, 0) << "handlers after the failing one are not called for that post";
    EXPECT_EQ(bus.HandlerCount("ViewAd"), 2u) << "the table is unchanged";
}

TEST_F(NotificationCenterTest, HandlersChangingTheirOwnEventAffectOnlyLaterPosts) {
    std::vector<std::string> order;
    bus.Register("ViewAd", &a, [&](const NotificationMessage&) {
        order.push_back("a");
        // The handler takes itself out and adds c while the post is running. The table goes from
        // a, b to b, c, but the first post still calls b and does not reach c.
        bus.RemoveRegister("ViewAd", &a);
        bus.Register("ViewAd", &c, [&](const NotificationMessage&) { order.push_back("c"); });
    });
    bus.Register("ViewAd", &b, [&](const NotificationMessage&) { order.push_back("b"); });
    bus.Post("ViewAd", true);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"})) << "the post runs over a snapshot";
    order.clear();
    bus.Post("ViewAd", true);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c"})) << "the changes count from the next";
}

struct PanelLike : engine::Component {};

TEST_F(NotificationCenterTest, DestroyedComponentTargetIsSkippedNotCalled) {
    engine::World world;
    auto& panel = world.CreateObject("EndPanel").AddComponent<PanelLike>();
    int calls = 0;
    bus.Register("ViewAd", &panel, [&](const NotificationMessage&) { ++calls; });
    world.Destroy(panel.gameObject());
    // panel refers to a removed object from here on and must not be used again.
    world.Frame(1.0f / 60.0f);  // removed at the end of the frame
    bus.Post("ViewAd", true);
    EXPECT_EQ(calls, 0) << "a listener destroyed without removing itself is not called";
    EXPECT_EQ(bus.HandlerCount("ViewAd"), 0u) << "and its registration is dropped";
}

}  // namespace
