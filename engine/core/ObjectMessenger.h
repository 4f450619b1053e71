#pragma once
// ObjectMessenger: calls by name from outside the game, as the phone's native part makes them: an
// active scene object found by name, a method of one of its components named by text, one text
// argument. A call may be sent from any thread; it is queued for the world's main thread and runs
// in the frame's step for calls from other threads, right after input, so it meets the game's
// state between two frames like any other event. An unknown object, or an object none of whose
// components takes the method, is one warning line: the sender hears nothing back, and the game
// goes on.
//
// Copyable and cheap; it holds the world's queue, so a messenger that outlives its world only
// drops what it is given.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;
class MainThreadQueue;

class ObjectMessenger {
public:
    explicit ObjectMessenger(World& world);

    // Queues the call; false when the world is gone and the call was dropped.
    bool Send(std::string objectName, std::string method, std::string text) const;

    // What a queued call does, on the main thread: finds the object and calls the method now.
    // True when at least one component took it.
    static bool Deliver(World& world, std::string_view objectName, std::string_view method,
                        const std::string& text);

private:
    World* _world;
    std::shared_ptr<MainThreadQueue> _queue;
};

}  // namespace engine
