/*
 * Finds the components of one object whose message table lists the method and calls each match
 * under GuardStep, so what one of them throws does not stop the rest.
 */
#include "engine/core/SendMessage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/MessageReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StepGuard.h"

namespace engine {

int SendMessage(SceneObject& object, std::string_view method, const std::any& argument) {
    // GuardStep takes a C string, and a string_view need not end in a null.
    const std::string step(method);
    int receivers = 0;
    // By index: a method may add components to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.IsDestroyed()) continue;
        const auto* receiver = dynamic_cast<const MessageReceiver*>(&component);
        if (receiver == nullptr) continue;
        const MessageTable& table = receiver->messageTable();
        if (!table.Has(method)) continue;
        // Counted before the call, so a receiver that throws or refuses the argument still counts.
        ++receivers;
        // Keeps this value if the call throws, so a throw is not also reported as a wrong
        // argument.
        MessageTable::Outcome outcome = MessageTable::Outcome::NoSuchMethod;
        GuardStep(component, step.c_str(),
                  [&] { outcome = table.Call(component, method, argument); });
        if (outcome == MessageTable::Outcome::WrongArgument) {
            Log::Error(component.TypeName() + "." + step + " on '" + object.Path() +
                       "' takes another kind of argument than the one sent; it was not called");
        }
    }
    return receivers;
}

}  // namespace engine
