/*
 * Turns a call by name into a closure on the world's queue, which later runs Deliver to find the
 * object and pass the text to its components. Send reports only whether the call was queued; a
 * failed delivery shows up only in the log.
 */
#include "engine/core/ObjectMessenger.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SendMessage.h"
#include "engine/core/World.h"

namespace engine {

ObjectMessenger::ObjectMessenger(World& world) : _world(&world), _queue(world.mainThreadQueue()) {}

bool ObjectMessenger::Send(std::string objectName, std::string method, std::string text) const {
    // The queue is the world's and is drained only by its frame, so the world is alive whenever
    // the call runs.
    World* world = _world;
    // The strings are moved into the closure, so the call owns them however long it waits.
    return _queue->Post([world, objectName = std::move(objectName), method = std::move(method),
                         text = std::move(text)] { Deliver(*world, objectName, method, text); });
}

bool ObjectMessenger::Deliver(World& world, std::string_view objectName, std::string_view method,
                              const std::string& text) {
    SceneObject* object = world.FindObject(objectName);
    if (object == nullptr) {
        Log::Warning("Call by name " + std::string(method) + ": no active object named '" +
                     std::string(objectName) + "'");
        return false;
    }
    // The any holds a std::string, and the message table matches types exactly: a method taking a
    // string_view would be refused.
    if (SendMessage(*object, method, std::any(text)) == 0) {
        Log::Warning("Call by name " + std::string(method) + ": no component of '" +
                     object->Path() + "' takes it");
        return false;
    }
    return true;
}

}  // namespace engine
