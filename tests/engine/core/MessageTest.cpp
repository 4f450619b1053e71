#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MessageReceiver.h"
#include "engine/core/ObjectMessenger.h"
#include "engine/core/SendMessage.h"
#include "engine/core/World.h"

namespace {

// What the receivers below heard, as "Receiver.Method(argument)", with the thread it ran on.
struct Heard {
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    void Add(std::string call) {
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
};

class Lamp : public engine::Component, public engine::MessageReceiver {
public:
    explicit Lamp(Heard& heard, std::string label = "Lamp") : _heard(&heard), _label(label) {}
    void Switch(const std::string& how) { _heard->Add(_label + ".Switch(" + how + ")"); }
    void Blink() { _heard->Add(_label + ".Blink()"); }
    void Dim(int percent) { _heard->Add(_label + ".Dim(" + std::to_string(percent) + ")"); }
    void Break(const std::string&) { throw std::runtime_error("the bulb burst"); }
    void Update() override { _heard->Add(_label + ".Update"); }
    const engine::MessageTable& messageTable() const override {
        static const engine::MessageTable table = engine::MessageTable()
                                                      .Add("Switch", &Lamp::Switch)
                                                      .Add("Blink", &Lamp::Blink)
                                                      .Add("Dim", &Lamp::Dim)
                                                      .Add("Break", &Lamp::Break);
        return table;
    }

private:
    Heard* _heard;
    std::string _label;
};

// Takes only Switch, so an object can hold receivers of different methods.
class Fan : public engine::Component, public engine::MessageReceiver {
public:
    explicit Fan(Heard& heard) : _heard(&heard) {}
    void Switch(const std::string& how) { _heard->Add("Fan.Switch(" + how + ")"); }
    const engine::MessageTable& messageTable() const override {
        static const engine::MessageTable table =
            engine::MessageTable().Add("Switch", &Fan::Switch);
        return table;
    }

private:
    Heard* _heard;
};

// A component that takes no calls by name at all.
class Plain : public engine::Component {};

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    engine::World world;
    Heard heard;
};

}  // namespace

// Every component of the object that lists the method is called, in component order, with the
// argument of the method's kind; components without it, and a method nobody lists, are passed
// over without a word.
TEST_F(MessageTest, SendMessageReachesEachReceiverOfTheMethodOnTheObject) {
    engine::SceneObject& room = world.CreateObject("Room");
    room.AddComponent<Lamp>(heard);
    room.AddComponent<Plain>();
    room.AddComponent<Fan>(heard);
    engine::SceneObject& other = world.CreateObject("Hall");
    other.AddComponent<Lamp>(heard, "HallLamp");
    engine::Log::Capture capture;

    struct Case {
        const char* method;
        std::any argument;
        int receivers;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Switch", std::string("on"), 2, {"Lamp.Switch(on)", "Fan.Switch(on)"}},
        {"Blink", {}, 1, {"Lamp.Blink()"}},
        {"Blink", std::string("dropped"), 1, {"Lamp.Blink()"}},
        {"Dim", 40, 1, {"Lamp.Dim(40)"}},
        {"Explode", std::string("now"), 0, {}},
    };
    for (const Case& c : cases) {
        heard.calls.clear();
        EXPECT_EQ(engine::SendMessage(room, c.method, c.argument), c.receivers)
            << "receivers that took the message: " << c.method;
        EXPECT_EQ(heard.calls, c.calls) << c.method << ": only the room's own components";
    }
    EXPECT_TRUE(capture.lines().empty()) << "a method nobody takes is no fault of SendMessage";
}

// An inactive object and a disabled component still hear their messages (a pooled object is
// inactive most of its life); a destroyed component does not.
TEST_F(MessageTest, InactiveObjectsAndDisabledComponentsHearDestroyedOnesDoNot) {
    engine::SceneObject& shelf = world.CreateObject("Shelf");
    Lamp& disabled = shelf.AddComponent<Lamp>(heard, "Disabled");
    disabled.SetEnabled(false);
    Lamp& gone = shelf.AddComponent<Lamp>(heard, "Gone");
    shelf.AddComponent<Lamp>(heard, "Kept");
    shelf.SetActive(false);
    world.Destroy(gone);
    EXPECT_EQ(engine::SendMessage(shelf, "Switch", std::string("on")), 2)
        << "the disabled and the kept lamp take the message, the destroyed one not";
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"Disabled.Switch(on)", "Kept.Switch(on)"}))
        << "the disabled lamp and the kept one heard it, in their order";
}

// A method given an argument of another kind is not called and says so in one error line; a
// method that throws is one error line naming the component, its object and the method, and the
// receivers after it are still called.
TEST_F(MessageTest, AWrongArgumentOrAFailureIsOneErrorLineAndTheRestStillHear) {
    engine::SceneObject& room = world.CreateObject("Room");
    room.AddComponent<Lamp>(heard);
    room.AddComponent<Lamp>(heard, "Second");
    {
        engine::Log::Capture capture;
        EXPECT_EQ(engine::SendMessage(room, "Dim", std::string("forty")), 2)
            << "both lamps are receivers even when the argument does not fit";
        EXPECT_TRUE(heard.calls.empty()) << "a text is no percentage";
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u) << "one line per receiver";
        EXPECT_TRUE(capture.Contains("Lamp.Dim on 'Room' takes another kind of argument"))
            << "the error line names the component, its object and the method";
    }
    {
        engine::Log::Capture capture;
        room.AddComponent<Fan>(heard);
        EXPECT_EQ(engine::SendMessage(room, "Break", std::string("x")), 2)
            << "both lamps were called";
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u)
            << "each throwing receiver is one error line";
        EXPECT_TRUE(capture.Contains("Lamp on 'Room' failed in Break: the bulb burst"))
            << (capture.lines().empty() ? "" : capture.lines().front().text);
        EXPECT_EQ(engine::SendMessage(room, "Switch", std::string("off")), 3)
            << "a failure leaves the object able to take the next call";
    }
}

// A call by name is queued: it runs in the next frame's step for calls from other threads, on the
// main thread, before the frame's starts and updates, whichever thread sent it.
TEST_F(MessageTest, ACallByNameRunsInTheNextFrameOnTheMainThreadBeforeUpdates) {
    world.CreateObject("Lamp").AddComponent<Lamp>(heard);
    const engine::ObjectMessenger messenger(world);
    ASSERT_TRUE(messenger.Send("Lamp", "Switch", "from main"))
        << "a call by name is queued from the main thread";
    std::thread([&] {
        EXPECT_TRUE(messenger.Send("Lamp", "Switch", "from native"))
            << "a call by name is queued from another thread";
    }).join();
    EXPECT_TRUE(heard.calls.empty()) << "nothing runs before the frame";
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"Lamp.Switch(from main)",
                                                     "Lamp.Switch(from native)", "Lamp.Update"}))
        << "in the order sent, before the frame's updates";
    for (const auto& id : heard.threads)
        EXPECT_EQ(id, std::this_thread::get_id()) << "every call runs on the main thread";
    heard.calls.clear();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"Lamp.Update"})) << "a call runs once";
}

// An object that is missing (or inactive: the search by name sees active objects only), or one
// none of whose components takes the method, is exactly one warning line and the frame goes on.
TEST_F(MessageTest, AMissingObjectOrMethodIsOneLineAndNeverACrash) {
    world.CreateObject("Lamp").AddComponent<Lamp>(heard);
    world.CreateObject("Dark").AddComponent<Lamp>(heard, "Dark");
    world.FindByPath("Dark")->SetActive(false);
    world.CreateObject("Box").AddComponent<Plain>();
    struct Case {
        const char* object;
        const char* method;
        const char* line;
    };
    const Case cases[] = {
        {"Nobody", "Switch", "Call by name Switch: no active object named 'Nobody'"},
        {"Dark", "Switch", "Call by name Switch: no active object named 'Dark'"},
        {"Lamp", "Explode", "Call by name Explode: no component of 'Lamp' takes it"},
        {"Box", "Switch", "Call by name Switch: no component of 'Box' takes it"},
    };
    const engine::ObjectMessenger messenger(world);
    for (const Case& c : cases) {
        engine::Log::Capture capture;
        ASSERT_TRUE(messenger.Send(c.object, c.method, "on"))
            << "an open world queues the call: " << c.object << "." << c.method;
        world.Frame(1.0f / 60.0f);
        ASSERT_EQ(capture.lines().size(), 1u) << c.object << "." << c.method;
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning)
            << "a missing receiver is a warning, no error: " << c.line;
        EXPECT_EQ(capture.lines()[0].text, c.line)
            << "the line names the call and what was missing";
    }
    for (const std::string& call : heard.calls)
        EXPECT_NE(call.find("Update"), std::string::npos) << "only updates ran: " << call;
}

// A messenger that outlives its world drops what it is given.
TEST_F(MessageTest, AMessengerWhoseWorldIsGoneDropsItsCalls) {
    auto lost = std::make_unique<engine::World>();
    const engine::ObjectMessenger messenger(*lost);
    lost.reset();
    EXPECT_FALSE(messenger.Send("Lamp", "Switch", "on"))
        << "a messenger whose world is gone refuses the call";
}
