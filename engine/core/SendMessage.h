#pragma once
// SendMessage: calls a method by name on the components of one scene object, at once, on the main
// thread. Every component that is a MessageReceiver listing the method is called, in component
// order, whatever the object's active state or the component's enabled flag (a pooled object is
// inactive most of its life and must still hear its pool). A failure thrown by a method is logged
// as a failure of that component's step named after the method, and the others are still called.
// An object with no receiver for the method is passed over without a word: callers that must
// know say so themselves (see ObjectMessenger).
#include <any>
#include <string_view>

namespace engine {

class SceneObject;

// How many components have the method (one given an argument of a kind it does not take is not
// called, and says so in an error line).
int SendMessage(SceneObject& object, std::string_view method, const std::any& argument = {});

}  // namespace engine
